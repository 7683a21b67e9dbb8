#include "game/puzzle/PuzzleBaseSetting.h"

std::string PuzzleBaseSetting::ItemSpritePath(int item) {
    switch (item) {
        case 1: return "Puzzle_Item01";
        case 2: return "Puzzle_Block02_ColorBomb01";
        case 3: return "Puzzle_Block03_Green02";
        case 4: return "Puzzle_Item04";
        default: return {};
    }
}
