#include "game/puzzle/pieces/CrossBomb.h"

#include "game/puzzle/PuzzleBaseSetting.h"

LUMORA_REGISTER(CrossBomb);

std::string CrossBomb::SpritePath(::PieceColor color) const { return PuzzleBaseSetting::CrossBombSpritePath(color); }
