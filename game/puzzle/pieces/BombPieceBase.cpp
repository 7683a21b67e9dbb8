#include "game/puzzle/pieces/BombPieceBase.h"

#include "game/puzzle/PuzzleBaseSetting.h"

LUMORA_REGISTER(BombPieceBase);

std::string BombPieceBase::BlockSpritePath(const char* block, ::PieceColor color) {
    return std::string("Images/Pieces/Puzzle_Block") + block + "_" + PuzzleBaseSetting::ColourWord(color) + "01";
}
