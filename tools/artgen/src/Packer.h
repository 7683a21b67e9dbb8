#pragma once
// Shelf packing for atlases: tallest first, rows left to right.
#include <utility>
#include <vector>

namespace artgen {

struct PackItem {
    int w = 0, h = 0;
    int x = 0, y = 0;  // top-left corner in the atlas, set by ShelfPack
};

// Places every item with `padding` pixels of clear space around it; returns the atlas size
// (a power-of-two width up to maxWidth, the height rounded up to a multiple of 4).
// Throws std::runtime_error when an item is wider than maxWidth allows.
std::pair<int, int> ShelfPack(std::vector<PackItem>& items, int padding, int maxWidth);

}  // namespace artgen
