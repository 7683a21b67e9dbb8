#pragma once
// The score page of cat and hard-mode puzzles: the score with the cat's bonus parts, the
// new-high-score mark and, in hard mode, the stars.
#include "game/puzzle_view/windows/ResultScoreEffect.h"
#include "engine/ui/Text.h"
#include "engine/core/GameObject.h"
#include "game/framework/ui/WindowBase.h"

#include <memory>
#include <string>

namespace engine {
class Text;
}
class ResultScoreEffect;
class ToResultWindowPara;

class ResultScoreWindow : public WindowBase {
public:
    static constexpr const char* TEXT_BONUS = "({0}%)";

    engine::Ref<engine::Text> txtScore, txtLevelBonus, txtMoodBonus, txtEquipBonus, txtHeartBonus, txtLevelBonusPoint,
        txtMoodBonusPoint, txtEquipBonusPoint, txtHeartBonusPoint;
    engine::Ref<engine::GameObject> btnBack, btnRetry, imageScoreRank;
    engine::Ref<ResultScoreEffect> scoreEffect;
    bool isEffectOver = false;
    std::shared_ptr<ToResultWindowPara> para;

    // The points of one bonus part: percent of the score before the bonus, halves to even.
    static int BonusPoints(int percent, float baseScore);

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnOpenAniEnd() override;
    void OnCloseAniEnd() override;
    void OnClick_Close();
    void Update() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("txtScore", txtScore);
        v("txtLevelBonus", txtLevelBonus);
        v("txtMoodBonus", txtMoodBonus);
        v("txtEquipBonus", txtEquipBonus);
        v("txtHeartBonus", txtHeartBonus);
        v("txtLevelBonusPoint", txtLevelBonusPoint);
        v("txtMoodBonusPoint", txtMoodBonusPoint);
        v("txtEquipBonusPoint", txtEquipBonusPoint);
        v("txtHeartBonusPoint", txtHeartBonusPoint);
        v("btnBack", btnBack);
        v("btnRetry", btnRetry);
        v("imageScoreRank", imageScoreRank);
        v("scoreEffect", scoreEffect);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Close", &ResultScoreWindow::OnClick_Close);
    }

private:
    void SetupPage();
    float autoplayTimer_ = 0;
};
