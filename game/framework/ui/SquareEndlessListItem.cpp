/*
 * Passes every move straight to MoveRecycling, with the grid's cell count as the length of a page.
 */
#include "game/framework/ui/SquareEndlessListItem.h"

LUMORA_REGISTER(SquareEndlessListItem);

void SquareEndlessListItem::PBLIUpdate(float moveDis, float viewportHeight, int pageCount,
                                       const EndlessListDatas& datas) {
    MoveRecycling(moveDis, viewportHeight, pageCount, datas);
}
