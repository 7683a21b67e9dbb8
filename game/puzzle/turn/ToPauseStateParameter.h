#pragma once
// A timed pause: count Time down, then go to NextState (no pause of the game uses it yet).
#include "game/framework/boot/Delegates.h"
#include "game/puzzle/turn/PuzzlePanelState.h"
#include "game/puzzle/turn/PuzzleStateParameter.h"

class ToPauseStateParameter : public PuzzleStateParameter {
public:
    ToPauseStateParameter() = default;
    ToPauseStateParameter(float time, PuzzlePanelState next, NoParameterDel onEnd)
        : Time(time), NextState(next), OnStateEnd(std::move(onEnd)) {}
    float Time = -1;
    PuzzlePanelState NextState = PuzzlePanelState::PieceDeleting;
    NoParameterDel OnStateEnd;
};
