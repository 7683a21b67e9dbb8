/*
 * Scrolls a long list of entries through one page of rows plus one. Pointer events only set an
 * inertia; Update turns it into a distance for the frame, stops it past the ends, springs the rows
 * back when no drag is on, and hands the distance to OnDrag, where each row moves and rebinds
 * itself. Init has to run before the first entry is added, since the row height taken there places
 * the rows.
 */
#include "game/framework/ui/EndlessList.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

LUMORA_REGISTER(EndlessList);

namespace {

// C# delegates add up; so do ours.
template <class F>
void AddDelegate(F& target, const F& add) {
    // With both empty cases handled first, the joined call below never meets an empty function,
    // which would throw.
    if (!add) return;
    if (!target) {
        target = add;
        return;
    }
    target = [first = target, second = add](auto... args) {
        first(args...);
        second(args...);
    };
}

}  // namespace

void EndlessList::OnPointerDown(engine::PointerEventData&) {
    nowInertia = 0;
    downTime = static_cast<float>(engine::Time::time());
}

void EndlessList::OnBeginDrag(engine::PointerEventData& e) {
    isInDrag = true;
    lastPos = e.position;
}

void EndlessList::OnDrag(engine::PointerEventData& e) {
    float dy = e.position.y - lastPos.y;
    // The rows do not move here; Update spends this inertia. With the default values 10 pixels
    // give 800, and 20 pixels give 1600, cut to 1400.
    nowInertia = std::clamp(dy * ScrollSensitivity, -MaxInertia, MaxInertia);
    lastPos = e.position;
}

void EndlessList::OnEndDrag(engine::PointerEventData&) {
    nowInertia = std::clamp(nowInertia, -MaxInertia, MaxInertia);
    isInDrag = false;
}

void EndlessList::Init(EndlessListItem::OnClickDel click) {
    onClick = std::move(click);
    auto* tmpl = itemTemplate.get();
    if (!tmpl) {
        engine::Log::Error("EndlessList: no row template on " + gameObject()->name);
        return;
    }
    if (auto* rt = dynamic_cast<engine::RectTransform*>(tmpl->transform())) itemHeight = rt->rect().height;
    // The template's height sets the spacing: 100 units and a page of 6 give a viewport of 600.
    viewportHeight = itemHeight * static_cast<float>(onePageCount);
    if (!content) content = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(tmpl->transform()->parent()));
    tmpl->gameObject()->SetActive(false);
    if (auto* bar = scrollbar.get()) bar->gameObject()->SetActive(false);
}

void EndlessList::AddLongTapEvent(EndlessListItem::OnLongTapDel longTap) { onLongTap = std::move(longTap); }

void EndlessList::AddData(EndlessListItemDataPtr data) {
    datas.push_back(std::move(data));
    int n = static_cast<int>(datas.size());
    // With a page of 6, entries 1 to 6 get a row each, entry 7 gets the spare row that recycling
    // needs, and later ones get none. From entry 7 on, the reset also sends the view back to the
    // top.
    if (n < onePageCount + 1) {
        CreateItem(datas.back());
    } else if (n == onePageCount + 1) {
        CreateItem(datas.back());
        ResetAllItemPosAndData();
    } else {
        ResetAllItemPosAndData();
    }
    nowInertia = 0;
}

void EndlessList::AddDataWithoutResetUI(EndlessListItemDataPtr data) {
    datas.push_back(std::move(data));
    // Unlike AddData this leaves the existing rows where they are; an entry beyond the row limit
    // shows once recycling reaches its index.
    if (static_cast<int>(datas.size()) <= onePageCount + 1) CreateItem(datas.back());
    nowInertia = 0;
}

EndlessListItem* EndlessList::CreateItem(EndlessListItemDataPtr data) {
    auto* tmpl = itemTemplate.get();
    if (!tmpl) return nullptr;
    engine::Transform* parent = tmpl->transform()->parent();
    EndlessListItem* row = engine::Instantiate(tmpl, parent, false);
    if (!row) {
        engine::Log::Error("EndlessList: the row template could not be copied");
        return nullptr;
    }
    // Init comes first because PlaceItem moves nothing until the row has its rectangle.
    row->Init();
    if (OnItemCreate) OnItemCreate(row);
    // The index is that of the last entry, so the caller must have added the data to the list
    // before.
    row->SetData(std::move(data), static_cast<int>(datas.size()) - 1);
    engine::Transform* t = row->transform();
    t->SetParent(parent, false);
    t->SetLocalPosition(tmpl->transform()->localPosition());
    t->SetLocalScale({1, 1, 1});
    row->gameObject()->SetActive(true);
    // The row gets copies, so handlers set on the list later miss it. A handler that OnItemCreate
    // put on the row stays and runs first.
    AddDelegate(row->OnClick, onClick);
    AddDelegate(row->OnLongTap, onLongTap);
    AddDelegate(row->OnLastItemDataSet, OnLastItemDataSet);
    PlaceItem(row, static_cast<int>(items.size()));
    items.emplace_back(row);
    return row;
}

void EndlessList::PlaceItem(EndlessListItem* item, int k) { item->SetPosY(-itemHeight * static_cast<float>(k)); }

void EndlessList::Update() {
    if (datas.empty()) return;
    float move = 0;
    if (std::abs(nowInertia) > 0.0001f) {
        // Resistance is taken per frame, not per second, and the floor at zero keeps the inertia
        // from changing sign: 6 becomes 0, not -4.
        float magnitude = std::max(0.0f, std::abs(nowInertia) - Resistance);
        nowInertia = std::copysign(magnitude, nowInertia);
        move = nowInertia * engine::Time::deltaTime();
    } else {
        nowInertia = 0;
    }
    auto out = CheckOut(MaxOutDis);
    // Only a pull further out is stopped; moving back into the view stays possible.
    if ((out == EndlessListItem::OutStatus::DownOut && move < 0) || (out == EndlessListItem::OutStatus::UpOut && move > 0)) {
        nowInertia = 0;
        move = 0;
    }
    if (!isInDrag) {
        // With the default values a drag may pull the rows 80 units out, but once released they
        // spring back from anything beyond 11.
        auto near = CheckOut(kReboundCheckDis);
        if (near != EndlessListItem::OutStatus::None) ReboundUpdate(near);
    }
    if (move != 0) OnDrag(move);
}

void EndlessList::ReboundUpdate(EndlessListItem::OutStatus status) {
    nowInertia = 0;
    // UpOut means the rows sit too high, and positive distances go up, so they need a negative
    // one.
    float d = status == EndlessListItem::OutStatus::UpOut ? -Rebound : Rebound;
    for (auto& item : items)
        if (auto* row = item.get()) row->PBLIUpdate(d, viewportHeight, RecyclePageCount(), datas);
    UpdateBarPos(d);
}

EndlessListItem::OutStatus EndlessList::CheckOut(float limit) {
    int count = static_cast<int>(datas.size());
    // With fewer entries than row capacity nothing recycles, so the ends are measured from the
    // resting places of the first and last row instead.
    bool lessThanOnePage = count < ItemCapacity();
    for (auto& item : items) {
        auto* row = item.get();
        if (!row) continue;
        auto s = lessThanOnePage ? row->IsOut_ItemLessThenOnePage(limit, viewportHeight, count, itemHeight)
                                 : row->IsOut(limit, viewportHeight, OutPageCount(), datas);
        if (s != EndlessListItem::OutStatus::None) return s;
    }
    return EndlessListItem::OutStatus::None;
}

void EndlessList::OnDrag(float moveDis) {
    for (auto& item : items)
        if (auto* row = item.get()) row->PBLIUpdate(moveDis, viewportHeight, RecyclePageCount(), datas);
    if (ScrollbarShown()) UpdateBarPos(moveDis);
}

void EndlessList::ResetAllItemPosAndData() {
    nowInertia = 0;
    for (size_t i = 0; i < items.size() && i < datas.size(); ++i) {
        auto* row = items[i].get();
        if (!row) continue;
        row->SetData(datas[i], static_cast<int>(i));
        PlaceItem(row, static_cast<int>(i));
    }
    ResetScrollbarWhenDataCountChange(static_cast<int>(datas.size()));
}

bool EndlessList::ScrollbarShown() const {
    auto* bar = scrollbar.get();
    return bar && bar->gameObject()->activeSelf();
}

void EndlessList::ResetScrollbarWhenDataCountChange(int count) {
    auto* bar = scrollbar.get();
    if (!bar) return;
    if (DataRowCount(count) <= VisibleRowCount()) {
        bar->gameObject()->SetActive(false);
        return;
    }
    // The handle shrinks as the count grows: with the default values 12 entries give 0.6, and 30
    // or more end at the minimum of 0.1.
    float size = 1.0f - static_cast<float>(count) / static_cast<float>(minSizeBarToItemCount);
    bar->SetSize(std::clamp(size, BarMinSize, BarMaxSize));
    bar->gameObject()->SetActive(true);
    bar->SetValue(0);
    nowDis = 0;
}

void EndlessList::UpdateBarPos(float moveDis) {
    nowDis += moveDis;
    auto* bar = scrollbar.get();
    // The span is the distance from the first page to the last: 20 entries of height 100 with 6
    // visible give 1400, so 350 scrolled sets the bar to 0.25.
    float span = itemHeight * static_cast<float>(DataRowCount(static_cast<int>(datas.size())) - VisibleRowCount());
    if (bar && span > 0) bar->SetValue(nowDis / span);
}

void EndlessList::RemoveData(int dataIndex) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(datas.size()) || items.empty()) return;
    datas.erase(datas.begin() + dataIndex);
    if (datas.size() >= items.size()) {
        ResetAllItemPosAndData();
        return;
    }
    // Rows cannot recycle with so few entries, so items is still in order of position and
    // rebinding is enough.
    for (size_t j = 0; j < datas.size(); ++j)
        if (auto* row = items[j].get()) row->SetData(datas[j], static_cast<int>(j));
    // The surplus rows leave the list as well as the scene, so the per-frame step never
    // reaches a destroyed row.
    for (size_t j = datas.size(); j < items.size(); ++j)
        if (auto* row = items[j].get()) engine::Object::Destroy(row->gameObject());
    items.resize(datas.size());
}

void EndlessList::ClearAllItem() {
    for (auto& item : items)
        if (auto* row = item.get()) engine::Object::Destroy(row->gameObject());
    items.clear();
    datas.clear();
    if (auto* bar = scrollbar.get()) bar->gameObject()->SetActive(false);
}

void EndlessList::RefreshAllItem() {
    for (auto& item : items)
        if (auto* row = item.get()) row->SetData(row->Data(), row->DataIndex());
}

std::vector<EndlessListItem*> EndlessList::GetItemsSortByY() const {
    std::vector<EndlessListItem*> out;
    for (auto& item : items)
        if (auto* row = item.get()) out.push_back(row);
    std::stable_sort(out.begin(), out.end(),
                     [](EndlessListItem* a, EndlessListItem* b) { return a->PosY() - b->PosY() >= 1.0f; });
    return out;
}
