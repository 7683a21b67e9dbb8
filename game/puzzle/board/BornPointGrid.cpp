/*
 * Asks the pool for new pieces when the cell below empties.
 */
#include "game/puzzle/board/BornPointGrid.h"

#include "game/puzzle/board/PiecePool.h"

LUMORA_REGISTER(BornPointGrid);

void BornPointGrid::OnBelowGridPieceFall() {
    if (piecePool) piecePool->CheckAndCreatePieceFromBornPointGrid();
}
