#pragma once
// A value between minValue and maxValue, shown by a fill rectangle (its anchors, or the
// fill amount of a filled Image) and a handle, set by pressing or dragging along it.
#include "engine/ui/AxisControl.h"
// Code that reaches the scroll bar through this header keeps working.
#include "engine/ui/Scrollbar.h"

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

    template <class V>
    void Fields(V& v) {
        AxisControl::Fields(v);
        v("fillRect", fillRect);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("wholeNumbers", wholeNumbers);
    }

protected:
    void InternalEnable() override;
    void Set(float v, bool notify) override;
    void DragTo(const PointerEventData& e) override;

private:
    float ClampValue(float v) const;
};

}  // namespace engine
