/*
 * Fills the two column arms and picks the block sprite for the bomb.
 */
#include "game/puzzle/pieces/StripeBomb.h"

#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/PiecePool.h"

LUMORA_REGISTER(StripeBomb);

std::string StripeBomb::SpritePath(::PieceColor color) const { return BlockSpritePath("06", color); }

void StripeBomb::SetDeleteList() {
    PiecePool* pool = piecePool();
    const int rows = pool ? pool->RowCount() : 11;
    const int x = static_cast<int>(Index.x), y = static_cast<int>(Index.y);
    // Both arms start at the bomb's own cell: y = 3 with 11 rows gives 3..0 and 3..10.
    deleteList.assign(2, {});
    for (int i = y; i >= 0; --i) deleteList[0].emplace_back(x, i);
    for (int i = y; i < rows; ++i) deleteList[1].emplace_back(x, i);
}
