/*
 * Keeps a number within a range, draws it as a fill and a handle, and maps pointer positions back
 * to it. Input becomes a fraction from 0 to 1 in DragTo, then a value in SetNormalizedValue;
 * drawing goes the other way through normalizedValue. Both directions accept a minValue above
 * maxValue.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

float Slider::ClampValue(float v) const {
    // std::clamp needs its low bound first, so the limits are sorted; a range from 10 to 0 still
    // clamps between 0 and 10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

// Clamped again on reading, because the public limits can be changed without going through Set.
float Slider::value() const { return ClampValue(value_); }

float Slider::normalizedValue() const {
    if (std::abs(maxValue - minValue) < 1e-6f) return 0;
    // Signed difference over signed range: 8 in a range from 10 to 0 gives -2 / -10 = 0.2.
    return math::Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue + (maxValue - minValue) * math::Clamp01(v)); }

void Slider::SetMinValue(float v) {
    minValue = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    if (value_ == nv) {
        // The fraction can move while the value stands: 5 goes from 0.5 to 0.25 when the maximum
        // rises from 10 to 20.
        UpdateVisuals();
        return;
    }
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(nv);
}

void Slider::InternalEnable() {
    // Brings a loaded value into range without notifying listeners.
    value_ = ClampValue(value_);
    AxisControl::InternalEnable();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        auto* img = fill->gameObject()->GetComponent<Image>();
        if (img && img->type == Image::Type::Filled) {
            img->fillAmount = n;
        } else if (reversed()) {
            SetAxisAnchors(fill, a, 1 - n, 1);
        } else {
            SetAxisAnchors(fill, a, 0, n);
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        float p = reversed() ? 1 - n : n;
        // Equal anchors make the handle a point on the axis, so its length there comes from its
        // sizeDelta alone.
        SetAxisAnchors(handle, a, p, p);
    }
}

void Slider::DragTo(const PointerEventData& e) {
    RectTransform* area = nullptr;
    if (handleRect && handleRect->parentRectTransform()) area = handleRect->parentRectTransform();
    else if (fillRect && fillRect->parentRectTransform()) area = fillRect->parentRectTransform();
    if (!area) return;
    Vector2 local;
    if (!LocalCursor(area, e.position, local)) return;
    Rect r = area->rect();
    int a = axis();
    float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    // Subtracting the rectangle's origin removes the pivot: in an area from -100 to 100, a local x
    // of 50 gives 150 / 200 = 0.75.
    float t = math::Clamp01(((a == 0 ? local.x - r.x : local.y - r.y)) / size);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (TakesPointer(e)) DragTo(e);
}

LUMORA_REGISTER_AS(engine::Slider, "Slider");

}  // namespace engine
