#pragma once
// The partner cat's bond after a win: its level and an experience bar that fills by the
// experience the play earned, a level at a time.
#include "engine/ui/Text.h"
#include "engine/ui/Slider.h"
#include "engine/core/GameObject.h"
#include "game/framework/ui/WindowBase.h"

#include <memory>
#include <string>

namespace engine {
class Slider;
class Text;
}  // namespace engine
class ToResultWindowPara;

class ResultBondsWindow : public WindowBase {
public:
    static constexpr const char* TEXT_BONDS_POINT = "+{0}";
    static constexpr float TWEEN_TIME = 1;

    engine::Ref<engine::Slider> m_SliderBondsLevel;
    engine::Ref<engine::Text> m_BondsLevel;
    engine::Ref<engine::Text> m_SystemMessage;
    engine::Ref<engine::GameObject> m_btnNext, m_btnBack, m_btnContinus, m_iconLevelUp;
    int m_BondsExp = 0;
    std::string MESSAGE_LEVEL_UP, MESSAGE_MAIN, MESSAGE_SUDDEN, MESSAGE_MAX_LEVEL;
    std::shared_ptr<ToResultWindowPara> para;
    int maxExpValue = 0;
    int bondsLv = 0;

    ResultBondsWindow();
    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnOpenAniEnd() override;
    void OnCloseAniEnd() override;
    void Update() override;
    void OnClick_Next();
    // One step of the bar's tween with the experience gained so far.
    void TweenStep(float v);
    void TweenComplete();
    bool IsTweening() const { return tweening_; }

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("m_SliderBondsLevel", m_SliderBondsLevel);
        v("m_BondsLevel", m_BondsLevel);
        v("m_SystemMessage", m_SystemMessage);
        v("m_btnNext", m_btnNext);
        v("m_btnBack", m_btnBack);
        v("m_btnContinus", m_btnContinus);
        v("m_iconLevelUp", m_iconLevelUp);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Next", &ResultBondsWindow::OnClick_Next);
    }

private:
    void SetupBar();
    void SetButtons();
    void ShowLevel(int exp, int span);
    void SetBar(float v);
    bool IsTimeOrHardMode() const;
    float tweenTime_ = 0;
    bool tweening_ = false;
    bool isMax_ = false;
    bool buttonsSet_ = false;
    float autoplayTimer_ = 0;
};
