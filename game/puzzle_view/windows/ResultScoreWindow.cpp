/*
 * Breaks the final score down into the cat's bonus parts and sets the buttons to suit the cat's
 * state. SetupPage fills the page before the opening animation; in hard mode OnOpenAniEnd then
 * starts the star effect, whose callback sets isEffectOver and so lets autoplay go on in Update.
 * This page ends the results: closing it changes the scene.
 */
#include "game/puzzle_view/windows/ResultScoreWindow.h"

#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/Rounding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/ui/params/ToResultWindowPara.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle_view/windows/PuzzleWindowSupport.h"
#include "game/puzzle_view/windows/ResultScoreEffect.h"

LUMORA_REGISTER(ResultScoreWindow);

using namespace puzzle_windows;

int ResultScoreWindow::BonusPoints(int percent, float baseScore) {
    return engine::text::RoundToInt(static_cast<float>(percent) * baseScore * 0.01f);
}

void ResultScoreWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    para = std::dynamic_pointer_cast<ToResultWindowPara>(p);
    SetupPage();
    WindowBase::OnOpenBeforeAni(p);
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::SE_014, true);
}

void ResultScoreWindow::SetupPage() {
    DataManager* dm = DM();
    // With local data only the score is written; bonus rows, mark and buttons stay as the template
    // has them.
    if (dm && dm->IsUseLocalData()) {
        if (txtScore) txtScore->text = Grouped(para ? para->Score : 0);
        return;
    }
    PuzzleDataManager* pdm = PuzzleDataManager::Instance.get();
    // The score held by the puzzle data manager comes first; the one in the parameter is the
    // fallback.
    const int score = pdm ? pdm->PuzzleScore_Int : (para ? para->Score : 0);
    if (txtScore) txtScore->text = Grouped(score);
    auto m = MtP();
    // The score already contains the bonus, so it is divided out before the parts are worked out.
    // A score of 1300 with a bonus of 0.3 gives a base of 1000, and a 20 percent part then shows
    // 200 points. Without match data the base is the score itself.
    const float base = static_cast<float>(score) / (1.0f + (m ? m->CatScoreBouns : 0.0f));
    auto row = [&](engine::Text* pct, engine::Text* pts, int percent) {
        if (pct) pct->text = engine::text::Format(TEXT_BONUS, percent);
        if (pts) pts->text = Grouped(BonusPoints(percent, base));
    };
    row(txtLevelBonus.get(), txtLevelBonusPoint.get(), m ? m->CatScoreBonusIntByLevel : 0);
    row(txtMoodBonus.get(), txtMoodBonusPoint.get(), m ? m->CatScoreBonusIntByMood : 0);
    row(txtEquipBonus.get(), txtEquipBonusPoint.get(), m ? m->CatScoreBonusIntByEquip : 0);
    auto ptm = PtM();
    const bool catPuzzle = ptm ? ptm->LastStageCategory == PuzzleCategory::CatPuzzle : Category() == PuzzleCategory::CatPuzzle;
    // The heart bonus belongs to cat puzzles; elsewhere the text's parent is switched off, which
    // takes the whole row away and not just the number.
    if (catPuzzle) row(txtHeartBonus.get(), txtHeartBonusPoint.get(), m ? m->CatScoreBonusIntByHeart : 0);
    else if (txtHeartBonus && txtHeartBonus->transform()->parent()) txtHeartBonus->transform()->parent()->gameObject()->SetActive(false);
    const auto finish = para ? para->PuzzleFinishData : nullptr;
    SetActive(imageScoreRank.get(), finish && finish->high_score_renew);
    const bool released = finish && finish->chara && finish->chara->is_released;
    SetActive(btnBack.get(), true);
    // A released cat can't be played again, so Retry goes and Back takes the middle, keeping its
    // height.
    SetActive(btnRetry.get(), !released);
    if (released && btnBack)
        if (auto* rt = dynamic_cast<engine::RectTransform*>(btnBack->transform())) {
            const engine::Vector2 p = rt->anchoredPosition();
            rt->SetAnchoredPosition({0, p.y});
        }
}

void ResultScoreWindow::OnOpenAniEnd() {
    WindowBase::OnOpenAniEnd();
    if (Category() != PuzzleCategory::HardModePuzzle || !scoreEffect) return;
    // The callback runs some seconds later, so it holds a reference and checks it before touching
    // the window.
    engine::Ref<ResultScoreWindow> self(this);
    scoreEffect->Init(para, [self] {
        if (ResultScoreWindow* w = self.get()) w->isEffectOver = true;
    });
}

void ResultScoreWindow::OnClick_Close() { CloseWindow(); }

void ResultScoreWindow::Update() {
    // Hard mode also waits for the stars to finish; other modes are ready as soon as the opening
    // animation is done.
    const bool ready = IsOpen() && !isInAni() && (isEffectOver || Category() != PuzzleCategory::HardModePuzzle);
    if (AutoplayWaited(autoplayTimer_, ready, 1.0f)) OnClick_Close();
}

void ResultScoreWindow::OnCloseAniEnd() {
    // Read before the base handler, so the scene changes only if the window was really closing at
    // entry.
    const bool closing = IsOpen() && IsInCloseAni();
    WindowBase::OnCloseAniEnd();
    if (closing) FadeAndChangeScene(true);
}
