/*
 * Settles the list of matches on entry and lets GetNextState branch on it: any match leads to
 * deleting, none ends the chain and returns the turn to the player.
 */
#include "game/puzzle/turn/PieceMatchingState.h"

#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/turn/MatchingFinder.h"
#include "game/puzzle/turn/ToPieceDeletingParameter.h"
#include "game/puzzle/turn/ToPieceMatchingParameter.h"

void PieceMatchingState::Enter(std::shared_ptr<PuzzleStateParameter> para) {
    toPMPara = std::dynamic_pointer_cast<ToPieceMatchingParameter>(para);
    // Matches found by a swap are used as they are, saving a full search.
    if (toPMPara && !toPMPara->MatchingDatas.empty()) md = toPMPara->MatchingDatas;
    else if (PiecePool* pool = piecePool()) md = MatchingFinder::GetAllMatching(*pool);
}

PuzzlePanelBaseState::Next PieceMatchingState::GetNextState() {
    if (md.empty()) return {PuzzlePanelState::WaitingInput, nullptr};
    auto p = std::make_shared<ToPieceDeletingParameter>();
    p->MatchingDatas = md;
    return {PuzzlePanelState::PieceDeleting, p};
}
