#pragma once
// Base of every recycling-list row. A row keeps the entry it shows and its index; the list
// moves it, and when it leaves the view at one edge it jumps to the other edge and is bound
// to the entry that belongs there (PBLIUpdate). Subclasses draw their data in SetData.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/EndlessListItemData.h"

#include <functional>
#include <memory>
#include <vector>

using EndlessListItemDataPtr = std::shared_ptr<EndlessListItemData>;
using EndlessListDatas = std::vector<EndlessListItemDataPtr>;

class EndlessListItem : public engine::Behaviour {
public:
    using OnClickDel = std::function<void(EndlessListItem* item)>;
    using OnLongTapDel = std::function<void(int index)>;
    using OnItemDataSwitchDel = std::function<void(int dataIndex)>;

    enum class OutStatus { None = 0, UpOut = 1, DownOut = 2 };

    // Takes the row's rectangle.
    virtual void Init();
    // Out state of a list holding fewer entries than its rows.
    virtual OutStatus IsOut_ItemLessThenOnePage(float limit, float viewportHeight, int count, float itemHeight);
    // Out state of a full list: past an edge with no further entry behind it.
    virtual OutStatus IsOut(float limit, float viewportHeight, int onePageCount, const EndlessListDatas& datas);
    // Moves the row by moveDis, first recycling it to the other edge when it left the view.
    virtual void PBLIUpdate(float moveDis, float viewportHeight, int pageCount, const EndlessListDatas& datas);
    // Binds the row to an entry; subclasses draw it.
    virtual void SetData(EndlessListItemDataPtr data, int dataIndex);

    // The row's button handler.
    void OnClickItem();
    // A long press on the row (a LongPressButton's onLongPress in the row template).
    void OnLongTapItem();
    // Moves the row 99 % of the way to targetY at once.
    void Back(float targetY);
    // Binds to entry newDataIndex, wrapping once by the entry count at either end.
    void UpdateData(const EndlessListDatas& datas, int newDataIndex);
    static bool IsIndexOut(int dataIndex, int allDatasCount);

    engine::RectTransform* RectTransform() const { return rect_.get(); }
    int DataIndex() const { return dataIndex; }
    const EndlessListItemDataPtr& Data() const { return data_; }
    // Anchored position inside the content, and the row's own height.
    float PosY() const;
    float Height() const;
    void SetPosY(float y);

    OnLongTapDel OnLongTap;
    OnClickDel OnClick;
    OnItemDataSwitchDel OnLastItemDataSet;

    template <class V>
    void Fields(V& v) {
        engine::Behaviour::Fields(v);
    }
    static void Methods(auto& m) {
        m("OnClickItem", &EndlessListItem::OnClickItem);
        m("OnLongTapItem", &EndlessListItem::OnLongTapItem);
    }

protected:
    // The move and the jump of PBLIUpdate: a row that left the view goes step entries on
    // (or back) and to the other edge.
    void MoveRecycling(float moveDis, float viewportHeight, int step, const EndlessListDatas& datas);

    engine::Ref<engine::RectTransform> rect_;
    int dataIndex = 0;
    EndlessListItemDataPtr data_;
};
