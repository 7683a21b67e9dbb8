#pragma once
// The recycling list laid out as a grid: onePageHorizontalCount columns, onePageCount
// visible rows, and columns × (rows + 1) cells, which must be SquareEndlessListItem rows.
// Cell k of the page sits at (itemWidth × (k mod H), -itemHeight × (k div H)).
#include "game/framework/ui/EndlessList.h"

class SquareEndlessList : public EndlessList {
public:
    int onePageHorizontalCount = 3;  // H
    int onePageVerticalCount = 0;    // V, onePageCount after Init
    float itemWidth = 0;

    void Init(EndlessListItem::OnClickDel onClick) override;
    void AddData(EndlessListItemDataPtr data) override;
    void AddDataWithoutResetUI(EndlessListItemDataPtr data) override;
    using EndlessList::OnDrag;

    template <class V>
    void Fields(V& v) {
        EndlessList::Fields(v);
        v("onePageHorizontalCount", onePageHorizontalCount);
    }

protected:
    int ItemCapacity() const override { return onePageHorizontalCount * (onePageVerticalCount + 1); }
    int OutPageCount() const override { return onePageHorizontalCount * onePageVerticalCount; }
    int RecyclePageCount() const override { return ItemCapacity(); }
    void PlaceItem(EndlessListItem* item, int k) override;
    // Entries fill rows of H; a part-filled row counts.
    int DataRowCount(int count) const override {
        return count / onePageHorizontalCount + (count % onePageHorizontalCount != 0 ? 1 : 0);
    }
    int VisibleRowCount() const override { return onePageVerticalCount; }
};
