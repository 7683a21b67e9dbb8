#pragma once
// What the slider and the scroll bar share: a value shown along one axis of their area by a
// handle (and the slider's fill), changed by dragging, reported through onValueChanged.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class AxisControl : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    AxisControl() { onValueChanged.SetOwner(this); }

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    UIEvent<float> onValueChanged;

    virtual float value() const = 0;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    virtual void UpdateVisuals() = 0;

    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    // A left-button drag of an active, interactable control moves the value (DragTo).
    void OnDrag(PointerEventData& e) override;
    void OnFrame() override { UpdateVisuals(); }

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("handleRect", handleRect);
        v("direction", direction);
        v("value", value_);
        v("onValueChanged", onValueChanged);
    }

protected:
    void InternalEnable() override;
    virtual void Set(float v, bool notify) = 0;
    virtual void DragTo(const PointerEventData& e) = 0;
    bool TakesPointer(const PointerEventData& e) const;
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    // The local point of a screen position in rt, seen through its canvas.
    static bool LocalCursor(RectTransform* rt, Vector2 screen, Vector2& local);
    // Sets the anchors of rt along axis only.
    static void SetAxisAnchors(RectTransform* rt, int axis, float min, float max);

    float value_ = 0;
};

}  // namespace engine
