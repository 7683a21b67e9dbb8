#pragma once
// The piece animation states (PieceAniControl.Ani); the names are in PuzzleDataManager.
#include <cstdint>

enum class PieceAni : int32_t {
    Default = 0,
    TouchDown = 1,
    MoveHorizontal = 2,
    MoveHorizontal_Return = 3,
    MoveVertical = 4,
    MoveVertical_Return = 5,
    CannotMove_Up = 10,
    CannotMove_Down = 11,
    CannotMove_Left = 12,
    CannotMove_Right = 13,
    Fall = 14,
};
