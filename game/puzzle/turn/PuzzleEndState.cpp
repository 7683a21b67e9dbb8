/*
 * Closes a play: it announces the end, pauses the game, logs the result and then takes one of
 * three routes, for an event, for local data or for the server. The routes store their outcome in
 * PuzzleToMapData and lead to the result pages or the failed window, with a plain notice and a
 * return to the island when those cannot open. Work that finishes later, such as the win logo or
 * the server's answer, is chained through callbacks that mostly avoid touching the state. A bought
 * continue is the way back from here to the board.
 */
#include "game/puzzle/turn/PuzzleEndState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "game/framework/boot/AutoTimer.h"
#include "engine/text/Localization.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/master/MasterStage.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/data/requests/StageList.h"
#include "game/data/store/DataManager.h"
#include "game/debug/LocalDataLoader.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "game/puzzle/turn/OnEnterPuzzleEndState.h"
#include "game/puzzle/turn/OnGamePauseEventArgs.h"
#include "game/puzzle/turn/PuzzleCatAni.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle/turn/PuzzleManager.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle/turn/ToPuzzleEndParameter.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle_view/hud/MissionTargetItem.h"
#include "game/puzzle_view/hud/MissionView.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"
#include "game/puzzle/stage/DeleteTarget.h"

#include <algorithm>

namespace {

// Gives null instead of creating a data manager, so callers have to check the result.
DataManager* DM() { return DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr; }

std::string L(std::string_view japanese) { return engine::text::Localization::Get(japanese); }

// The line unattended plays and their checks read: a win reports the moves left when it
// was decided (before the last bonus spends them).
void LogEnd(bool isWin) {
    PuzzleDataManager* pdm = PuzzleDataManager::Instance.get();
    PuzzleMainWindow* main = PuzzleMainWindow::Current();
    int moves = main ? main->GetRemainingMoveCount() : 0;
    // A negative count means that no win was recorded; the window's current count is then
    // reported.
    if (isWin && pdm && pdm->MoveCountWhenWin >= 0) moves = pdm->MoveCountWhenWin;
    // What each mission row still wanted, for whoever tunes the stages.
    if (MissionView* missions = main ? main->MissionView() : nullptr) {
        std::string rows;
        for (MissionTargetItem* row : missions->MissionTargetItemList()) {
            if (!row) continue;
            const bool isScore = row->targetData.deleteTarget == DeleteTarget::Score;
            // A score row has to work out what is missing, while other rows already hold it in
            // CurrentValue. With a target of 500, a score of 420 leaves 80 and a score of 620
            // leaves 0, not -120.
            const int left = isScore ? std::max(0, row->MaxValue() - (pdm ? pdm->PuzzleScore_Int : 0)) : row->CurrentValue();
            rows += std::string(rows.empty() ? "" : " ") + DeleteTargetName(row->targetData.deleteTarget) + "=" +
                    std::to_string(left) + "/" + std::to_string(row->MaxValue());
        }
        engine::Log::Info("puzzle missions left: " + rows);
    }
    engine::Log::Info(std::string("puzzle end: ") + (isWin ? "win" : "lose") +
                      " score=" + std::to_string(pdm ? pdm->PuzzleScore_Int : 0) + " moves_left=" + std::to_string(moves));
}

}  // namespace

void PuzzleEndState::Enter(std::shared_ptr<PuzzleStateParameter> p) {
    auto para = std::dynamic_pointer_cast<ToPuzzleEndParameter>(p);
    // Entering without a proper parameter is treated as a loss, so the code below can rely on
    // para.
    if (!para) para = std::make_shared<ToPuzzleEndParameter>(false);
    OnEnterPuzzleEndState e(para->IsWin);
    EventManager::Instance()->Sent(&e);
    OnGamePauseEventArgs pause(true);
    EventManager::Instance()->Sent(&pause);
    // Logged before the finish request is built, because MakeFinishParams turns a negative
    // MoveCountWhenWin into 0.
    LogEnd(para->IsWin);
    DataManager* dm = DM();
    // The event route comes first, so an event play stays out of both other routes even when local
    // data is in use.
    if (myIsEvent) OrvaneEventFinsih(*para);
    else if (dm && dm->IsUseLocalData()) LocalPuzzleFinish(*para);
    else PuzzleFinish(*para);
    if (SoundManager* s = SoundManager::Instance()) s->BGMFabeOut();
}

void PuzzleEndState::PlayWinEffect(NoParameterDel onEnd) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::SE_011, true);
    PuzzleFx::Play(EffectManager::Name::ClearLogo, engine::Vector3(0), [onEnd](EffectBase*) {
        if (onEnd) onEnd();
    });
}

// Gathers the values for the server from the start data and the play's records. Where either
// source is missing, its fields keep their defaults.
PuzzleEndState::FinishParams PuzzleEndState::MakeFinishParams(bool isWin) {
    FinishParams f;
    DataManager* dm = DM();
    auto m = dm ? dm->MapToPuzzleData : nullptr;
    if (m && m->PuzzleStartData && m->PuzzleStartData->stage) {
        f.category = m->PuzzleStartData->stage->category;
        f.event_id = m->PuzzleStartData->stage->event_id;
        f.stage_id = m->PuzzleStartData->stage->stage_id;
    }
    f.play_result = isWin ? 1 : 0;
    if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get()) {
        // Changes the shared record, not just the copy, so that no negative number of remaining
        // moves is sent.
        if (pdm->MoveCountWhenWin < 0) pdm->MoveCountWhenWin = 0;
        f.score = pdm->PuzzleScore_Int;
        f.rest_value = pdm->MoveCountWhenWin;
        f.target_obj_num = pdm->EventScore;
        f.item = pdm->Statistics_Item;
        f.piece_color = pdm->Statistics_PieceColor;
        f.piece_type = pdm->Statistics_PieceType;
    }
    f.combo = 0;
    return f;
}

// Sends the result and stores the answer for the map. The callback runs after the storing, so
// whatever it opens can already read the outcome.
void PuzzleEndState::RequstPuzzleFinish(bool isWin, NoParameterDel callback) {
    const FinishParams f = MakeFinishParams(isWin);
    Connections().PuzzleFinish(f.category, f.event_id, f.stage_id, f.play_result, f.score, f.rest_value, f.combo,
                               f.target_obj_num, f.item, f.piece_color, f.piece_type, [isWin, callback] {
                                   DataManager* dm = DM();
                                   if (dm && dm->PuzzleToMapData) {
                                       // The leading :: selects the data type; inside this class
                                       // the bare name means the method. If no such data has
                                       // arrived, FinishData keeps its former content.
                                       if (dm->IsDataExist<::PuzzleFinish>())
                                           dm->PuzzleToMapData->FinishData = dm->GetData<::PuzzleFinish>();
                                       dm->PuzzleToMapData->IsWin = isWin;
                                   }
                                   if (callback) callback();
                               });
}

void PuzzleEndState::PuzzleFinish(const ToPuzzleEndParameter& para) {
    if (para.IsWin) {
        // The request starts from the logo's callback and the result pages open from the request's
        // callback, so the three follow one another. A loss sends no request here and goes
        // straight to the failed window.
        PlayWinEffect([] { RequstPuzzleFinish(true, [] { OpenResult(); }); });
    } else {
        OpenFailed(false);
    }
}

// Offline there is no server to move the player on: winning the main stage that the island
// offers opens the next one, when the master data has it. Replaying an earlier stage, or a
// stage of another kind, leaves the island's stage where it is.
void PuzzleEndState::AdvanceLocalMainStage(DataManager& dm) {
    const auto& start = dm.MapToPuzzleData;
    if (!start || !start->PuzzleStartData || !start->PuzzleStartData->stage) return;
    if (start->PCategory() != PuzzleCategory::MainPuzzle || !dm.MainStageData) return;
    const int played = start->SelectedStageID();
    // The played stage must be the very one the island offers, and the stage master list must be
    // loaded to look up a successor.
    if (dm.MainStageData->category != static_cast<int>(PuzzleCategory::MainPuzzle) ||
        dm.MainStageData->stage_id != played || !dm.IsListExist<MasterStage>())
        return;
    const int next = played + 1;
    const auto row = dm.GetDataFromList<MasterStage>([next](const MasterStage& m) {
        return m.category == static_cast<int>(PuzzleCategory::MainPuzzle) && m.stage_id == next;
    });
    // After the last stage in the master data there is no next row, and the island's stage stays
    // as it is.
    if (!row) return;
    // Works on a copy, so that other holders of the old stage object do not see its number change.
    // Winning stage 12 while the island offers 12 puts a copy numbered 13 in its place.
    auto stage = std::make_shared<StageList>(*dm.MainStageData);
    stage->stage_id = next;
    dm.MainStageData = stage;
    engine::Log::Info("local finish: the main stage moves on to " + std::to_string(next));
}

void PuzzleEndState::LocalPuzzleFinish(const ToPuzzleEndParameter& para) {
    DataManager* dm = DM();
    if (dm && dm->PuzzleToMapData) {
        dm->PuzzleToMapData->IsWin = para.IsWin;
        dm->PuzzleToMapData->FinishData = LocalDataLoader::GetTestPuzzleFinish();
        // The test answer comes with a next stage of its own; its number is replaced by the played
        // stage plus one, whether the play was won or lost.
        if (dm->MapToPuzzleData && dm->MapToPuzzleData->PuzzleStartData && dm->PuzzleToMapData->FinishData->next_stage)
            dm->PuzzleToMapData->FinishData->next_stage->stage_id = dm->MapToPuzzleData->SelectedStageID() + 1;
        if (para.IsWin) AdvanceLocalMainStage(*dm);
    }
    if (para.IsWin) PlayWinEffect([] { OpenResult(); });
    else OpenFailed(false);
}

// Win or lose, an event play leads to the failed window opened with its event flag; the true
// outcome is kept in IsWin.
void PuzzleEndState::OrvaneEventFinsih(const ToPuzzleEndParameter& para) {
    DataManager* dm = DM();
    if (dm && dm->PuzzleToMapData) {
        dm->PuzzleToMapData->IsWin = para.IsWin;
        dm->PuzzleToMapData->FinishData = LocalDataLoader::GetOrvaneEventPuzzleFinish();
    }
    OpenFailed(true);
}

void PuzzleEndState::BackToIsland(const std::string& title, const std::string& text) {
    // Captures nothing, so the window or the timer can call it even after this state has gone.
    auto go = [] {
        if (SceneSwitch* s = SceneSwitch::Instance()) s->ChangeScene(SceneSwitch::SceneID::Map, nullptr);
    };
    PuzzleUIManager* ui = PuzzleUIManager::Instance();
    // Without a UI manager, or if the notice cannot open, the scene changes at once so the player
    // is not stuck on the ended board.
    if (!ui || !ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(title, text, TextWindowType::ButtonOK, go))) {
        go();
        return;
    }
    // An unattended play does not wait for a tap on the notice.
    if (engine::Settings::GetBool("puzzle.autoplay", false))
        if (AutoTimer* timer = AutoTimer::Instance()) timer->AddDelay(2.0f, go);
}

void PuzzleEndState::OpenResult() {
    PuzzleUIManager* ui = PuzzleUIManager::Instance();
    PuzzleManager* pm = engine::FindObjectOfType<PuzzleManager>();
    // When the result pages open, they take over from here and the notice below is skipped.
    if (ui && ui->OpenResultWindows(pm ? pm->gameObject() : nullptr)) return;
    // Without the result pages' templates: a plain notice, then the island.
    PuzzleDataManager* pdm = PuzzleDataManager::Instance.get();
    const int score = pdm ? pdm->PuzzleScore_Int : 0;
    BackToIsland(L("ステージクリア"), L("スコア") + " " + std::to_string(score));
}

void PuzzleEndState::OpenFailed(bool isOrvaneEvent) {
    // The board stays in this state until a bought continue moves it on, so the state
    // outlives the window's callback; a later state would ignore it.
    PuzzleEndState* self = this;
    engine::Ref<PuzzlePanel> panel = puzzlePanel;
    PuzzleUIManager* ui = PuzzleUIManager::Instance();
    if (ui && ui->OpenFailedWindow(isOrvaneEvent, [self, panel] {
            // The panel is tested first and the state pointer is merely compared; only when this
            // very state is still the current one is it used.
            if (panel && panel->GetNowState<PuzzleEndState>() == self) self->OnPlayerContinue();
        }))
        return;
    BackToIsland(L("ステージ失敗"), L("島に戻ります"));
}

void PuzzleEndState::OnPlayerContinue() {
    // The callback takes the panel instead of this state, because it runs later and PlayerContinue
    // moves the board out of this state.
    PuzzlePanel* panel = puzzlePanel;
    PuzzleFx::Play(EffectManager::Name::ContinueEffect, engine::Vector3(0), [panel](EffectBase*) {
        panel->PlayerContinue();
        // Played after the board has resumed, so the cat shows its last-minute animation for the
        // continued play.
        PuzzleCatAni::Play(PuzzleCatAni::Ani_Cat_LastMinute);
    });
}
