#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

// --- Slider ----------------------------------------------------------------------

float Slider::ClampValue(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::value() const { return ClampValue(value_); }

float Slider::normalizedValue() const {
    if (std::abs(maxValue - minValue) < 1e-6f) return 0;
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
        UpdateVisuals();
        return;
    }
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(nv);
}

void Slider::InternalEnable() {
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
        SetAxisAnchors(handle, a, p, p);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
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
    float t = math::Clamp01(((a == 0 ? local.x - r.x : local.y - r.y)) / size);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsActive() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsActive() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(e);
}

// --- Scrollbar -------------------------------------------------------------------

float Scrollbar::value() const {
    float v = math::Clamp01(value_);
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    return v;
}

void Scrollbar::SetSize(float s) {
    size_ = math::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    float old = value();
    value_ = math::Clamp01(v);
    float nv = value();
    UpdateVisuals();
    if (notify && nv != old) onValueChanged.Invoke(nv);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    float steps = numberOfSteps > 1 ? static_cast<float>(numberOfSteps - 1) : 0;
    float s = size_;
    if (steps > 0) s = std::max(s, 0.0f);
    float min = value() * (1 - s);
    if (reversed()) min = 1 - min - s;
    SetAxisAnchors(h, axis(), min, min + s);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    offset_ = Vector2(0, 0);
    RectTransform* h = handleRect.get();
    if (!h) return;
    Vector2 local;
    // Dragging from inside the handle keeps the grip point under the finger.
    if (h->ContainsScreenPoint(e.pressPosition) && LocalCursor(h, e.pressPosition, local)) offset_ = local - h->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!IsActive() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
    RectTransform* h = handleRect.get();
    RectTransform* container = h ? h->parentRectTransform() : nullptr;
    if (!container) return;
    Vector2 local;
    if (!LocalCursor(container, e.position, local)) return;
    Rect cr = container->rect();
    Vector2 handleCenter = local - offset_ - Vector2(cr.x, cr.y);
    Vector2 handleCorner = handleCenter - (h->rect().size() - h->sizeDelta()) * 0.5f;
    int a = axis();
    float parentSize = a == 0 ? cr.width : cr.height;
    float remaining = parentSize * (1 - size_);
    if (remaining <= 0) return;
    float t = math::Clamp01(handleCorner[a] / remaining);
    SetValue(reversed() ? 1 - t : t);
}

LUMORA_REGISTER_AS(engine::Slider, "Slider");
LUMORA_REGISTER_AS(engine::Scrollbar, "Scrollbar");

}  // namespace engine
