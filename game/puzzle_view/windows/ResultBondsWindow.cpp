/*
 * Draws the cat's bond state before the play, then animates the earned experience into it.
 * OnOpenBeforeAni takes the result parameter and sets up bar and message; OnOpenAniEnd starts the
 * tween, which Update advances through TweenStep until TweenComplete brings up the buttons. Level
 * and span (bondsLv, maxExpValue) are shared between SetupBar and TweenStep, so the setup has to
 * run first. Closing leads to the score page or to the scene change.
 */
#include "game/puzzle_view/windows/ResultBondsWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/master/MasterCharacterExp.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/ui/params/ToResultWindowPara.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/windows/PuzzleWindowSupport.h"

#include <algorithm>

LUMORA_REGISTER(ResultBondsWindow);

using namespace puzzle_windows;

namespace {

// Bond levels count from 1; below it nothing is needed.
int E(int lv) { return lv < 1 ? 0 : MasterCharacterExp::GetMasterExpByLv(lv); }

}  // namespace

ResultBondsWindow::ResultBondsWindow()
    // Translated where shown: templates are built before the text tables are read.
    : MESSAGE_LEVEL_UP("絆が深まった"),
      MESSAGE_MAIN("少し仲良くなった"),
      MESSAGE_SUDDEN("とても仲良くなった"),
      MESSAGE_MAX_LEVEL("現在公開中のレベルはここまでです") {}

// Hard mode counts if either the stored last stage or the current category says so; a cat puzzle
// is told by the current category alone.
bool ResultBondsWindow::IsTimeOrHardMode() const {
    auto ptm = PtM();
    return Category() == PuzzleCategory::CatPuzzle ||
           (ptm && ptm->LastStageCategory == PuzzleCategory::HardModePuzzle) || Category() == PuzzleCategory::HardModePuzzle;
}

void ResultBondsWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    para = std::dynamic_pointer_cast<ToResultWindowPara>(p);
    IsCanCloseByBackButton = false;
    // Nothing can be pressed until SetButtons runs, and the level-up icon waits for a real
    // level-up in TweenStep.
    for (auto* o : {m_btnBack.get(), m_btnContinus.get(), m_btnNext.get(), m_iconLevelUp.get()}) SetActive(o, false);
    auto chara = para ? para->CatDataInPuzzle() : nullptr;
    // Both values are running totals, so the difference is what this play earned; without cat data
    // it is 0.
    m_BondsExp = chara ? chara->exp_after - chara->exp : 0;
    SetupBar();
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::SE_014, true);
}

void ResultBondsWindow::SetBar(float v) {
    if (m_SliderBondsLevel) m_SliderBondsLevel->SetValueWithoutNotify(std::clamp(v, 0.0f, 1.0f));
}

void ResultBondsWindow::ShowLevel(int exp, int span) {
    if (m_BondsLevel)
        m_BondsLevel->text = L("絆レベル") + " : " + std::to_string(bondsLv) + ", " + L("経験値 :") + std::to_string(exp) +
                             "/" + std::to_string(span);
}

void ResultBondsWindow::SetupBar() {
    auto chara = para ? para->CatDataInPuzzle() : nullptr;
    bondsLv = chara ? chara->lv : 0;
    isMax_ = chara && chara->is_lvmax;
    if (isMax_ || !chara) {
        SetBar(1);
        if (m_BondsLevel) m_BondsLevel->text = L("絆レベル") + " : " + std::to_string(bondsLv) + ", " + L("経験値 : max");
    } else {
        // Experience is a total over all levels, so the level's own threshold is taken off. With
        // thresholds of 100 for level 2 and 250 for level 3, a total of 160 at level 2 gives a
        // span of 150, 60 in hand and a bar at 0.4.
        maxExpValue = E(bondsLv + 1) - E(bondsLv);
        const int have = chara->exp - E(bondsLv);
        ShowLevel(have, maxExpValue);
        // A level without an experience span (a gap in the table) shows a full bar.
        SetBar(maxExpValue > 0 ? static_cast<float>(have) / static_cast<float>(maxExpValue) : 1.0f);
    }
    if (m_SystemMessage)
        m_SystemMessage->text =
            L(isMax_ ? MESSAGE_MAX_LEVEL : Category() == PuzzleCategory::CatPuzzle ? MESSAGE_SUDDEN : MESSAGE_MAIN);
}

void ResultBondsWindow::OnOpenAniEnd() {
    WindowBase::OnOpenAniEnd();
    auto chara = para ? para->CatDataInPuzzle() : nullptr;
    // With the level at its maximum or no cat data there is nothing to animate, so the buttons
    // come at once.
    if (isMax_ || !chara) {
        SetButtons();
        return;
    }
    tweenTime_ = 0;
    tweening_ = true;
    TweenStep(0);
}

void ResultBondsWindow::Update() {
    // Waiting for buttonsSet_ keeps autoplay from closing the page before the bar has finished.
    if (AutoplayWaited(autoplayTimer_, buttonsSet_ && IsOpen() && !isInAni(), 1.0f)) OnClick_Next();
    if (!tweening_) return;
    tweenTime_ += engine::Time::deltaTime();
    // Capping at 1 makes the last step pass exactly m_BondsExp, however long the final frame was.
    const float t = std::min(tweenTime_ / TWEEN_TIME, 1.0f);
    TweenStep(t * static_cast<float>(m_BondsExp));
    if (t >= 1) {
        tweening_ = false;
        TweenComplete();
    }
}

// Here v is the whole gain so far, not the gain since the last frame. The position is worked out
// afresh from the starting total each time, so once bondsLv has risen, later steps subtract the
// new level's threshold by themselves.
void ResultBondsWindow::TweenStep(float v) {
    auto chara = para ? para->CatDataInPuzzle() : nullptr;
    if (!chara) return;
    float b = static_cast<float>(chara->exp) + v - static_cast<float>(E(bondsLv));
    float c = maxExpValue > 0 ? b / static_cast<float>(maxExpValue) : 1.0f;
    // A level without a span has c fixed at 1; the second test stops that from counting as a
    // level-up on each step.
    if (c >= 1 && maxExpValue > 0) {
        ++bondsLv;
        // The old span is kept because c was measured in it. With a span of 150 and b at 165, c is
        // 1.1 and the 15 left over start the next level.
        const int oldSpan = maxExpValue;
        maxExpValue = E(bondsLv + 1) - E(bondsLv);
        b = (c - 1) * static_cast<float>(oldSpan);
        c = maxExpValue > 0 ? b / static_cast<float>(maxExpValue) : 1.0f;
        engine::Log::Info("Level Up!");
        if (m_SystemMessage) m_SystemMessage->text = L(MESSAGE_LEVEL_UP);
        SetActive(m_iconLevelUp.get(), true);
    }
    SetBar(c);
    ShowLevel(static_cast<int>(b), maxExpValue);
}

void ResultBondsWindow::TweenComplete() {
    auto chara = para ? para->CatDataInPuzzle() : nullptr;
    // A mismatch with the reported level is only logged; the buttons still appear, so the player
    // can go on.
    if (chara && bondsLv != chara->lv_after) engine::Log::Warning("Lv is Wrong!!");
    SetButtons();
}

void ResultBondsWindow::SetButtons() {
    buttonsSet_ = true;
    // These modes go on to the score page, so they get just the Next button and the back button
    // stays blocked.
    if (IsTimeOrHardMode()) {
        SetActive(m_btnNext.get(), true);
        return;
    }
    IsCanCloseByBackButton = true;
    SetActive(m_btnBack.get(), true);
    auto chara = para ? para->CatDataInPuzzle() : nullptr;
    DataManager* dm = DM();
    const bool released = chara && chara->is_released;
    const bool noNext = !para || !para->PuzzleFinishData || !para->PuzzleFinishData->next_stage;
    const bool firstTutorial = dm && !dm->IsFinishTutorial();
    // Without a Continue button beside it, Back moves to x 0 and keeps its height. This covers a
    // released cat, no next stage and an unfinished tutorial.
    if (released || noNext || firstTutorial) {
        if (m_btnBack)
            if (auto* rt = dynamic_cast<engine::RectTransform*>(m_btnBack->transform())) {
                const engine::Vector2 p = rt->anchoredPosition();
                rt->SetAnchoredPosition({0, p.y});
            }
        return;
    }
    SetActive(m_btnContinus.get(), true);
}

void ResultBondsWindow::OnClick_Next() {
    // Presses during the tween are ignored, so the page can't close halfway through the count.
    if (tweening_) return;
    CloseWindow();
}

void ResultBondsWindow::OnCloseAniEnd() {
    // Taken before the base handler runs, so the decision below rests on the state at entry.
    const bool closing = IsOpen() && IsInCloseAni();
    WindowBase::OnCloseAniEnd();
    if (!closing) return;
    // The score page gets the same parameter; if it can't be opened, control falls through to the
    // scene change.
    if (IsTimeOrHardMode())
        if (PuzzleUIManager* ui = PuzzleUIManager::Instance())
            if (ui->OpenIfPresent("ResultScoreWindow", para)) return;
    FadeAndChangeScene(true);
}
