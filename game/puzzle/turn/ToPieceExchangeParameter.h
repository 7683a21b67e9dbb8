#pragma once
// The swap the player asked for.
#include "engine/math/Math.h"
#include "game/puzzle/turn/PuzzleInput.h"
#include "game/puzzle/turn/PuzzleStateParameter.h"

class BasePiece2;

class ToPieceExchangeParameter : public PuzzleStateParameter {
public:
    engine::Vector2 SelectIndex{0};
    engine::Vector2 TargetIndex{0};
    BasePiece2* SelectPiece = nullptr;
    BasePiece2* TargetPiece = nullptr;
    PuzzleInput::Dir InputDir = PuzzleInput::Dir::Up;
    bool IsCanExchange = false;
};
