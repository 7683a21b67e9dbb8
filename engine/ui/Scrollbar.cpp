/*
 * Turns a handle size and a value from 0 to 1 into the handle's anchors, and pointer positions
 * back into a value. OnBeginDrag records where the handle was gripped, and DragTo subtracts that
 * offset from later positions before passing the result to SetValue.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace engine {

// value_ stays unsnapped and rounding happens on reading: with 5 steps, 0.3 * 4 = 1.2 rounds to 1
// and gives 0.25.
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
    // Compares snapped values, so movement within one step does not notify.
    if (notify && nv != old) onValueChanged.Invoke(nv);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    float steps = numberOfSteps > 1 ? static_cast<float>(numberOfSteps - 1) : 0;
    float s = size_;
    if (steps > 0) s = std::max(s, 0.0f);
    float min = value() * (1 - s);
    // Size 0.2 at value 0.25 spans 0.2 to 0.4; reversed, it spans 0.6 to 0.8.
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

void Scrollbar::DragTo(const PointerEventData& e) {
    RectTransform* h = handleRect.get();
    RectTransform* container = h ? h->parentRectTransform() : nullptr;
    if (!container) return;
    Vector2 local;
    if (!LocalCursor(container, e.position, local)) return;
    Rect cr = container->rect();
    Vector2 handleCenter = local - offset_ - Vector2(cr.x, cr.y);
    // Rect size less sizeDelta is the part the anchors span; half of it leads from the centre to
    // that span's lower corner.
    Vector2 handleCorner = handleCenter - (h->rect().size() - h->sizeDelta()) * 0.5f;
    int a = axis();
    float parentSize = a == 0 ? cr.width : cr.height;
    float remaining = parentSize * (1 - size_);
    // A handle that fills its container has no travel to divide by.
    if (remaining <= 0) return;
    float t = math::Clamp01(handleCorner[a] / remaining);
    SetValue(reversed() ? 1 - t : t);
}

LUMORA_REGISTER_AS(engine::Scrollbar, "Scrollbar");

}  // namespace engine
