#pragma once
// How the play ended.
#include "game/puzzle/turn/PuzzleStateParameter.h"

class ToPuzzleEndParameter : public PuzzleStateParameter {
public:
    explicit ToPuzzleEndParameter(bool isWin = false) : IsWin(isWin) {}
    bool IsWin = false;
};
