/*
 * Packs sprites into rows, called shelves, of one atlas. ShelfPack sorts indices and leaves the
 * items in the caller's order, guesses a width from the total area, then lets PackAt lay
 * everything out, doubling the width while the result is too tall. A later pass overwrites the
 * positions of the one before.
 */
#include "Packer.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace artgen {

namespace {

int NextPow2(int v) {
    int p = 16;
    while (p < v) p *= 2;
    return p;
}

int PackAt(std::vector<PackItem>& items, const std::vector<size_t>& order, int padding, int width) {
    int x = padding, y = padding, shelf = 0;
    for (size_t i : order) {
        PackItem& it = items[i];
        // The second test keeps the first item of a shelf from wrapping, which would only add an
        // empty shelf.
        if (x + it.w + padding > width && x > padding) {
            y += shelf + padding;
            x = padding;
            shelf = 0;
        }
        it.x = x;
        it.y = y;
        x += it.w + padding;
        shelf = std::max(shelf, it.h);
    }
    int h = y + shelf + padding;
    // For example, 37 becomes 40.
    return (h + 3) / 4 * 4;
}

}  // namespace

std::pair<int, int> ShelfPack(std::vector<PackItem>& items, int padding, int maxWidth) {
    if (items.empty()) return {NextPow2(1), 4};
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (items[a].h != items[b].h) return items[a].h > items[b].h;
        return items[a].w > items[b].w;
    });
    double area = 0;
    int widest = 0;
    for (const PackItem& it : items) {
        area += double(it.w + padding) * double(it.h + padding);
        widest = std::max(widest, it.w + 2 * padding);
    }
    if (widest > maxWidth) throw std::runtime_error("a sprite is wider than the atlas may be");
    // The tenth extra allows for gaps on the shelves: an area of 10000 gives 105, so a width of
    // 128.
    int width = std::min(NextPow2(std::max(widest, int(std::ceil(std::sqrt(area * 1.1))))), maxWidth);
    width = std::max(width, widest);
    for (;;) {
        int h = PackAt(items, order, padding, width);
        // Widen while the atlas is much taller than wide, to keep it near square.
        if (h <= width || width * 2 > maxWidth) return {width, h};
        width *= 2;
    }
}

}  // namespace artgen
