/*
 * Moves one row and decides when it changes its entry. PBLIUpdate passes the page size plus one,
 * the number of rows in a full list, as the step to MoveRecycling, which rebinds through SetData
 * and then sets the position; the two out checks tell the list whether it has run past an end.
 * Init has to come first, because without the rectangle positions read as 0 and SetPosY does
 * nothing.
 */
#include "game/framework/ui/EndlessListItem.h"

#include "engine/core/GameObject.h"

LUMORA_REGISTER(EndlessListItem);

void EndlessListItem::Init() { rect_ = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform())); }

float EndlessListItem::PosY() const {
    auto* r = rect_.get();
    return r ? r->anchoredPosition().y : 0.0f;
}

float EndlessListItem::Height() const {
    auto* r = rect_.get();
    return r ? r->rect().height : 0.0f;
}

void EndlessListItem::SetPosY(float y) {
    if (auto* r = rect_.get()) r->SetAnchoredPosition({r->anchoredPosition().x, y});
}

EndlessListItem::OutStatus EndlessListItem::IsOut_ItemLessThenOnePage(float limit, float /*viewportHeight*/, int count,
                                                                      float itemHeight) {
    float y = PosY();
    if (y - limit > 0) return OutStatus::UpOut;
    // Measured from the last row's resting place: 3 entries of height 100 rest down to -200, so
    // with a limit of 80 a row below -280 is out.
    if (y + limit < -static_cast<float>(count - 1) * itemHeight) return OutStatus::DownOut;
    return OutStatus::None;
}

EndlessListItem::OutStatus EndlessListItem::IsOut(float limit, float viewportHeight, int onePageCount,
                                                  const EndlessListDatas& datas) {
    float y = PosY(), h = Height();
    int count = static_cast<int>(datas.size());
    // A row past the top counts as out only if there is no later entry for it to take; otherwise
    // recycling will move it.
    if (y - limit > h) return IsIndexOut(dataIndex + onePageCount + 1, count) ? OutStatus::UpOut : OutStatus::None;
    if (y + limit < -viewportHeight)
        return IsIndexOut(dataIndex - (onePageCount + 1), count) ? OutStatus::DownOut : OutStatus::None;
    return OutStatus::None;
}

void EndlessListItem::PBLIUpdate(float moveDis, float viewportHeight, int pageCount, const EndlessListDatas& datas) {
    MoveRecycling(moveDis, viewportHeight, pageCount + 1, datas);
}

void EndlessListItem::MoveRecycling(float moveDis, float viewportHeight, int k, const EndlessListDatas& datas) {
    if (moveDis == 0) return;
    float y = PosY(), h = Height();
    int count = static_cast<int>(datas.size());
    if (y > h && !IsIndexOut(dataIndex + k, count)) {
        int next = dataIndex + k;
        SetData(datas[next], next);
        // With height 100, a viewport of 600 and a step of 7, a row showing entry 3 at 105 takes
        // entry 10 at -595, one height below the lowest of the other six.
        y -= h + viewportHeight;
        if (OnLastItemDataSet) OnLastItemDataSet(next);
    } else if (y < -viewportHeight && !IsIndexOut(dataIndex - k, count)) {
        int prev = dataIndex - k;
        SetData(datas[prev], prev);
        y += h + viewportHeight;
    }
    SetPosY(y + moveDis);
}

void EndlessListItem::SetData(EndlessListItemDataPtr data, int index) {
    data_ = std::move(data);
    dataIndex = index;
}

void EndlessListItem::OnClickItem() {
    if (OnClick) OnClick(this);
}

void EndlessListItem::OnLongTapItem() {
    if (OnLongTap) OnLongTap(dataIndex);
}

void EndlessListItem::Back(float targetY) {
    float y = PosY();
    SetPosY(y + (targetY - y) * 0.99f);
}

void EndlessListItem::UpdateData(const EndlessListDatas& datas, int newDataIndex) {
    int count = static_cast<int>(datas.size());
    if (count == 0) return;
    // With 10 entries -1 becomes 9 and 12 becomes 2, while 25 becomes 15, is still out of range
    // and changes nothing.
    if (newDataIndex < 0) newDataIndex += count;
    else if (newDataIndex >= count) newDataIndex -= count;
    if (IsIndexOut(newDataIndex, count)) return;
    SetData(datas[newDataIndex], newDataIndex);
}

bool EndlessListItem::IsIndexOut(int index, int allDatasCount) { return index < 0 || index >= allDatasCount; }
