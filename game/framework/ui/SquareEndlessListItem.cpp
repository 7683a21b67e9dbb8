#include "game/framework/ui/SquareEndlessListItem.h"

LUMORA_REGISTER(SquareEndlessListItem);

void SquareEndlessListItem::PBLIUpdate(float moveDis, float viewportHeight, int pageCount,
                                       const EndlessListDatas& datas) {
    if (moveDis == 0) return;
    float y = PosY(), h = Height();
    int k = pageCount;
    int count = static_cast<int>(datas.size());
    if (y > h && !IsIndexOut(dataIndex + k, count)) {
        int next = dataIndex + k;
        SetData(datas[next], next);
        y -= h + viewportHeight;
        if (OnLastItemDataSet) OnLastItemDataSet(next);
    } else if (y < -viewportHeight && !IsIndexOut(dataIndex - k, count)) {
        int prev = dataIndex - k;
        SetData(datas[prev], prev);
        y += h + viewportHeight;
    }
    SetPosY(y + moveDis);
}
