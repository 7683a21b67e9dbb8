#pragma once
// A value between minValue and maxValue, shown by a fill rectangle (its anchors, or the
// fill amount of a filled Image) and a handle, set by pressing or dragging along it.
#include "engine/ui/AxisControl.h"

namespace engine {

class Slider : public AxisControl {
public:
    Ref<RectTransform> fillRect;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;

    float value() const override;
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void UpdateVisuals() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("fillRect", fillRect);
        v("handleRect", handleRect);
        v("direction", direction);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("wholeNumbers", wholeNumbers);
        v("value", value_);
        v("onValueChanged", onValueChanged);
    }

protected:
    void InternalEnable() override;
    void Set(float v, bool notify) override;

private:
    float ClampValue(float v) const;
    void UpdateDrag(const PointerEventData& e);
};

class Scrollbar : public AxisControl, public IBeginDragHandler {
public:
    int numberOfSteps = 0;

    float value() const override;
    float size() const { return size_; }
    void SetSize(float s);
    void UpdateVisuals() override;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("handleRect", handleRect);
        v("direction", direction);
        v("value", value_);
        v("size", size_);
        v("numberOfSteps", numberOfSteps);
        v("onValueChanged", onValueChanged);
    }

protected:
    void Set(float v, bool notify) override;

private:
    float size_ = 0.2f;
    Vector2 offset_{0, 0};
};

}  // namespace engine
