#include "game/puzzle/pieces/SmallCrossBomb.h"

#include "game/puzzle/PuzzleBaseSetting.h"

LUMORA_REGISTER(SmallCrossBomb);

std::string SmallCrossBomb::SpritePath(::PieceColor color) const { return BlockSpritePath("07", color); }
