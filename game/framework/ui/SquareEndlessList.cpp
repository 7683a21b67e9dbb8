/*
 * Grows the grid's pool of cells up to ItemCapacity as entries arrive, then reuses those cells for
 * later entries. Init has to come first, since it sets the row count and cell width that the other
 * methods calculate with.
 */
#include "game/framework/ui/SquareEndlessList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

#include <algorithm>

LUMORA_REGISTER(SquareEndlessList);

void SquareEndlessList::Init(EndlessListItem::OnClickDel click) {
    EndlessList::Init(std::move(click));
    onePageVerticalCount = onePageCount;
    if (auto* tmpl = itemTemplate.get())
        if (auto* rt = dynamic_cast<engine::RectTransform*>(tmpl->transform())) itemWidth = rt->rect().width;
}

void SquareEndlessList::AddData(EndlessListItemDataPtr data) {
    datas.push_back(std::move(data));
    int n = static_cast<int>(datas.size());
    int h = onePageHorizontalCount, v = onePageVerticalCount;
    int r = n / h;  // whole rows of entries
    // With 3 columns and 4 visible rows the pool holds 15 cells: entries 1 to 14 each get a cell,
    // the 15th gets the last one and resets the layout, and from the 16th on only the reset runs.
    if (r < v + 1) {
        CreateItem(datas.back());
    } else if (r == v + 1 && n == h * r) {
        CreateItem(datas.back());
        ResetAllItemPosAndData();
    } else {
        ResetAllItemPosAndData();
    }
    nowInertia = 0;
}

void SquareEndlessList::AddDataWithoutResetUI(EndlessListItemDataPtr data) {
    datas.push_back(std::move(data));
    if (static_cast<int>(datas.size()) <= ItemCapacity()) CreateItem(datas.back());
    nowInertia = 0;
}

// With 3 columns, k = 4 gives column 1, row 1, one cell right and one down.
void SquareEndlessList::PlaceItem(EndlessListItem* item, int k) {
    int h = onePageHorizontalCount;
    if (auto* rt = item->RectTransform())
        rt->SetAnchoredPosition({itemWidth * static_cast<float>(k % h), -itemHeight * static_cast<float>(k / h)});
}
