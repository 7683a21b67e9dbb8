#include "game/puzzle/pieces/WrappingBomb.h"

#include "game/puzzle/PuzzleBaseSetting.h"

LUMORA_REGISTER(WrappingBomb);

std::string WrappingBomb::SpritePath(::PieceColor color) const { return PuzzleBaseSetting::WrappingBombSpritePath(color); }
