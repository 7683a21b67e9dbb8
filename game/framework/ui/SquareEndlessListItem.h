#pragma once
// A cell of a SquareEndlessList: it jumps a whole page of cells (columns × (rows + 1)) when it
// leaves the view.
#include "game/framework/ui/EndlessListItem.h"

class SquareEndlessListItem : public EndlessListItem {
public:
    // pageCount is the grid's cell count, columns × (visible rows + 1).
    void PBLIUpdate(float moveDis, float viewportHeight, int pageCount, const EndlessListDatas& datas) override;
};
