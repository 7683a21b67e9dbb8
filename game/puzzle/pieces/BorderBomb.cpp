#include "game/puzzle/pieces/BorderBomb.h"

#include "game/puzzle/PuzzleBaseSetting.h"

LUMORA_REGISTER(BorderBomb);

std::string BorderBomb::SpritePath(::PieceColor color) const { return BlockSpritePath("05", color); }
