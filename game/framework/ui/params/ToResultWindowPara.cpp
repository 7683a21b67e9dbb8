/*
 * Stores a finished play's answer; a null one leaves the totals unchanged.
 */
#include "game/framework/ui/params/ToResultWindowPara.h"

void ToResultWindowPara::Set(std::shared_ptr<PuzzleFinish> data) {
    PuzzleFinishData = std::move(data);
    if (PuzzleFinishData) AddRewards(PuzzleFinishData->reward);
}
