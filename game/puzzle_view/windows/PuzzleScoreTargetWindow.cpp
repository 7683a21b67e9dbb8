/*
 * Fills the window once as it opens, from the stage hand-over record, and then holds the play
 * until the closing animation ends. The bonus text and its badges are set first. The puzzle
 * category then chooses the cat panel, the hard-mode panel with its star scores, or neither, in
 * which case dots replace the bonus text. A missing record leaves a zero bonus and hidden badges,
 * and the opening still reaches the pause event.
 */
#include "game/puzzle_view/windows/PuzzleScoreTargetWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/requests/UserInfo.h"
#include "game/meta/HMStageData.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle_view/windows/PuzzleWindowSupport.h"

LUMORA_REGISTER(PuzzleScoreTargetWindow);

using namespace puzzle_windows;

PuzzleScoreTargetWindow::PuzzleScoreTargetWindow() : TEXT_BONUS(L("スコアボーナス {0} 上昇中")) {}

void PuzzleScoreTargetWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    auto m = MtP();
    if (txtBonus) txtBonus->text = engine::text::Format(TEXT_BONUS, m ? m->CatScoreBounsInt : 0);
    SetActive(objEquipBonus.get(), m && m->CatScoreBonusIntByEquip > 0);
    SetActive(objMoodBonus.get(), m && m->CatScoreBonusIntByMood > 0);
    // The icon is hidden first and only the Good level brings it back, with the first picture.
    // Common leaves it hidden silently; another level leaves it hidden and logs a warning. A
    // missing chara record counts as level 0.
    if (m && m->CatScoreBonusIntByMood > 0 && imgIconMood) {
        imgIconMood->gameObject()->SetActive(false);
        const int kind = m->PuzzleStartData && m->PuzzleStartData->chara ? m->PuzzleStartData->chara->bonus_level : 0;
        if (kind == static_cast<int>(CatMoodKind::Good)) {
            imgIconMood->gameObject()->SetActive(true);
            if (!pictsMood.empty()) imgIconMood->sprite = pictsMood[0];
        } else if (kind != static_cast<int>(CatMoodKind::Common)) {
            engine::Log::Warning("Unknown Kind!");
        }
    }
    SetActive(objHeartBonus.get(), m && m->CatScoreBonusIntByHeart > 0);

    for (auto& icon : objsCharaIcon) SetActive(icon.get(), false);
    DataManager* dm = DM();
    if (dm && !dm->IsUseLocalData() && dm->IsDataExist<UserInfo>())
        if (auto user = dm->GetData<UserInfo>()) {
            // sex counts from 1 while the icons count from 0: 1 shows icon 0, 2 shows icon 1, and
            // 0 becomes -1, which shows none.
            const int i = user->sex - 1;
            if (i >= 0 && i < static_cast<int>(objsCharaIcon.size())) SetActive(objsCharaIcon[i].get(), true);
        }

    SetActive(objsCatPuzzle.get(), false);
    SetActive(objsHardPuzzle.get(), false);
    const PuzzleCategory category = Category();
    if (category == PuzzleCategory::HardModePuzzle) {
        SetActive(objsHardPuzzle.get(), true);
        for (auto& mark : objsClearIcon) SetActive(mark.get(), false);
        PuzzleDataManager* pdm = PuzzleDataManager::Instance.get();
        // Without a data manager no star counts as reached, but the target scores are still
        // written.
        const int reached = pdm ? pdm->GetHardModeStarCount() : 0;
        if (m && m->HardMode_StageData && m->HardMode_StageData->Stage) {
            const auto& stars = m->HardMode_StageData->Stage->score;
            for (size_t j = 0; j < stars.size(); ++j) {
                if (j < valuesScore.size() && valuesScore[j] && stars[j])
                    valuesScore[j]->text = engine::text::Format("{0:0,#}", stars[j]->target_score);
                // Star j is lit when j is below the count: with 2 reached, marks 0 and 1 show and
                // mark 2 stays off. Texts and marks have separate bounds, so a short list of one
                // does not cut the other.
                if (j < objsClearIcon.size()) SetActive(objsClearIcon[j].get(), static_cast<int>(j) < reached);
            }
        }
    } else if (category == PuzzleCategory::CatPuzzle) {
        SetActive(objsCatPuzzle.get(), true);
    } else if (txtBonus) {
        txtBonus->text = "...";
    }
    SendPause(true);
}

void PuzzleScoreTargetWindow::OnCloseAniEnd() {
    // The pause is lifted only when an open window really finishes closing, so another call of
    // this handler cannot resume the play.
    const bool closing = IsOpen() && IsInCloseAni();
    WindowBase::OnCloseAniEnd();
    if (closing) SendPause(false);
}
