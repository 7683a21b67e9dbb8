#pragma once
// A long list drawn with a fixed, small set of rows: one page of rows plus one. The list
// takes the raw pointer events itself (no scroll view), moves the rows with its own drag
// inertia and rebound, and when a row leaves the view at one edge it jumps to the other edge
// and is bound to the entry that belongs there.
//
// Layout: the list sits on the object that catches the drags (a raycast-target image over
// the view, usually with a mask); the row template is a hidden child of `content`, anchored
// at the top with its pivot at the top, so that row k of the page sits at y = -k × itemHeight.
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/EndlessListItem.h"

#include <functional>
#include <vector>

namespace engine {
class Scrollbar;
}

class EndlessList : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    using OnItemCreateDel = std::function<void(EndlessListItem* newItem)>;

    // Set on the scene object.
    engine::Ref<EndlessListItem> itemTemplate;  // rows are made under its parent, at its x
    engine::Ref<engine::Scrollbar> scrollbar;   // optional

    int onePageCount = 6;
    float itemHeight = 0;
    float viewportHeight = 0;
    float Resistance = 10;          // inertia lost per frame
    float ScrollSensitivity = 80;   // inertia per pixel of finger movement
    float MaxInertia = 1400;
    float MaxOutDis = 80;           // how far the rows may be pulled past an end
    float Rebound = 5;              // distance moved back per frame while out of place
    float BarMinSize = 0.1f;
    float BarMaxSize = 0.9f;
    int minSizeBarToItemCount = 30;
    float nowInertia = 0;           // units per second; positive moves the rows up

    EndlessListItem::OnClickDel onClick;
    EndlessListItem::OnLongTapDel onLongTap;
    EndlessListItem::OnItemDataSwitchDel OnLastItemDataSet;
    OnItemCreateDel OnItemCreate;

    engine::Ref<engine::RectTransform> content;
    engine::Vector2 lastPos{0, 0};
    float downTime = 0;
    bool isInDrag = false;
    float nowDis = 0;  // scrolled since the scrollbar was last reset

    const EndlessListDatas& Datas() const { return datas; }
    const std::vector<engine::Ref<EndlessListItem>>& Items() const { return items; }
    engine::RectTransform* Content() const { return content.get(); }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    // Call once before adding data.
    virtual void Init(EndlessListItem::OnClickDel onClick);
    virtual void AddData(EndlessListItemDataPtr data);
    virtual void AddDataWithoutResetUI(EndlessListItemDataPtr data);
    virtual EndlessListItem* CreateItem(EndlessListItemDataPtr data);
    // The per-frame step: inertia, out checks, rebound, moving the rows.
    void Update() override;
    virtual void ReboundUpdate(EndlessListItem::OutStatus status);
    virtual EndlessListItem::OutStatus CheckOut(float limit);
    // Moves every row by moveDis (recycling rows that left the view) and the scrollbar.
    virtual void OnDrag(float moveDis);
    virtual void ResetAllItemPosAndData();
    virtual void ResetScrollbarWhenDataCountChange(int count);
    virtual void UpdateBarPos(float moveDis);

    void AddLongTapEvent(EndlessListItem::OnLongTapDel onLongTap);
    void RemoveData(int dataIndex);
    void ClearAllItem();
    void RefreshAllItem();
    // The rows top first by their position; positions less than a unit apart count as equal.
    std::vector<EndlessListItem*> GetItemsSortByY() const;

    // How far out of place the rows may be, when not dragged, before they spring back.
    static constexpr float kReboundCheckDis = 11;

    template <class V>
    void Fields(V& v) {
        engine::Behaviour::Fields(v);
        v("itemTemplate", itemTemplate);
        v("scrollbar", scrollbar);
        v("onePageCount", onePageCount);
        v("Resistance", Resistance);
        v("ScrollSensitivity", ScrollSensitivity);
        v("MaxInertia", MaxInertia);
        v("MaxOutDis", MaxOutDis);
        v("Rebound", Rebound);
        v("BarMinSize", BarMinSize);
        v("BarMaxSize", BarMaxSize);
        v("minSizeBarToItemCount", minSizeBarToItemCount);
        v("content", content);
    }

protected:
    // Rows the list keeps at most.
    virtual int ItemCapacity() const { return onePageCount + 1; }
    // The page count the full-list out check passes to the rows.
    virtual int OutPageCount() const { return onePageCount; }
    // The page count the rows' recycling step gets.
    virtual int RecyclePageCount() const { return onePageCount; }
    // Where row (or cell) k of the page sits.
    virtual void PlaceItem(EndlessListItem* item, int k);
    // The scroll bar works in rows: how many rows count entries fill, and how many show.
    virtual int DataRowCount(int count) const { return count; }
    virtual int VisibleRowCount() const { return onePageCount; }
    bool ScrollbarShown() const;

    EndlessListDatas datas;
    std::vector<engine::Ref<EndlessListItem>> items;
};
