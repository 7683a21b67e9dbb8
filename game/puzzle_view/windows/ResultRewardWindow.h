#pragma once
// The rewards of a won stage: stars, hearts, coins and exchange points, side by side.
#include "engine/ui/Text.h"
#include "game/framework/ui/WindowBase.h"

#include <memory>
#include <vector>

namespace engine {
class Text;
}
class ToResultWindowPara;

class ResultRewardWindow : public WindowBase {
public:
    engine::Ref<engine::Text> m_PresentCoinNum, m_PresentHeartNum, m_PresentStarNum, m_PresentMedalNum;
    engine::Ref<engine::Transform> objHeart, objStar, objCoin, objMedal;
    engine::Vector2 pos{0, 45};
    std::shared_ptr<ToResultWindowPara> para;

    // x of each shown reward by how many are shown (1 to 4).
    static std::vector<int> Positions(int shown);

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;
    void OnClick_Next();
    void Update() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("m_PresentCoinNum", m_PresentCoinNum);
        v("m_PresentHeartNum", m_PresentHeartNum);
        v("m_PresentStarNum", m_PresentStarNum);
        v("m_PresentMedalNum", m_PresentMedalNum);
        v("objHeart", objHeart);
        v("objStar", objStar);
        v("objCoin", objCoin);
        v("objMedal", objMedal);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Next", &ResultRewardWindow::OnClick_Next);
    }

private:
    float autoplayTimer_ = 0;
};
