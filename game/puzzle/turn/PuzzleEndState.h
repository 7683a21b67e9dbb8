#pragma once
// The board's final state: announces the end and pauses play; a win is reported with
// puzzle_finish (or answered on the device for the Local server type) and handed back to
// the island; a loss goes to the failed branch.
#include "game/framework/boot/Delegates.h"
#include "game/puzzle/turn/PuzzlePanelBaseState.h"

#include <memory>

class DataManager;
class ToPuzzleEndParameter;

class PuzzleEndState : public PuzzlePanelBaseState {
public:
    PuzzleEndState(PuzzlePanel* panel, bool isEvent) : PuzzlePanelBaseState(PuzzlePanelState::PuzzleEnd, panel), myIsEvent(isEvent) {}
    bool myIsEvent = false;

    void Enter(std::shared_ptr<PuzzleStateParameter> para) override;
    void PuzzleFinish(const ToPuzzleEndParameter& para);
    void LocalPuzzleFinish(const ToPuzzleEndParameter& para);
    static void AdvanceLocalMainStage(DataManager& dm);
    void OrvaneEventFinsih(const ToPuzzleEndParameter& para);
    static void PlayWinEffect(NoParameterDel onEnd);
    void OnPlayerContinue();
    // Sends the finish request; callback runs once the answer is stored.
    static void RequstPuzzleFinish(bool isWin, NoParameterDel callback);
    // The finish parameters in request order (what RequstPuzzleFinish sends).
    struct FinishParams {
        int category = 0, event_id = 0, stage_id = 0, play_result = 1, score = 0, rest_value = 0, combo = 0,
            target_obj_num = 0;
        std::vector<int> item, piece_color, piece_type;
    };
    static FinishParams MakeFinishParams(bool isWin);

private:
    // The result and failed windows of a play; until they exist, a notice and the way
    // back to the island.
    static void OpenResult();
    void OpenFailed(bool isOrvaneEvent);
    static void BackToIsland(const std::string& title, const std::string& text);
};
