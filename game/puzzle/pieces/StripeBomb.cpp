#include "game/puzzle/pieces/StripeBomb.h"

#include "game/puzzle/PuzzleBaseSetting.h"

LUMORA_REGISTER(StripeBomb);

std::string StripeBomb::SpritePath(::PieceColor color) const { return BlockSpritePath("06", color); }
