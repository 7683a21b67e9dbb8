#pragma once
// Fixed settings of the puzzle.
#include <string>

class PuzzleBaseSetting {
public:
    // The sprite name of puzzle item 1 to 4; "" for any other number.
    static std::string ItemSpritePath(int item);
};
