/*
 * Passes accepted pointer drags on to the derived control's DragTo, and gives it helpers to find
 * the cursor in a rectangle and to place parts by their anchors.
 */
#include "engine/ui/AxisControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Drawn here as well, so the control shows its value before the first OnFrame.
void AxisControl::InternalEnable() {
    Selectable::InternalEnable();
    UpdateVisuals();
}

void AxisControl::OnDrag(PointerEventData& e) {
    if (TakesPointer(e)) DragTo(e);
}

bool AxisControl::TakesPointer(const PointerEventData& e) const {
    return IsActive() && IsInteractable() && e.button == PointerEventData::InputButton::Left;
}

bool AxisControl::LocalCursor(RectTransform* rt, Vector2 screen, Vector2& local) {
    if (!rt) return false;
    // With no canvas above, the null root makes screen pixels serve as world space, as for an
    // overlay.
    Canvas* c = rt->gameObject()->GetComponentInParent<Canvas>();
    return ui::ScreenPointToLocalPoint(rt, c ? c->rootCanvas() : nullptr, screen, local);
}

void AxisControl::SetAxisAnchors(RectTransform* rt, int axis, float min, float max) {
    Vector2 amin = rt->anchorMin(), amax = rt->anchorMax();
    amin[axis] = min;
    amax[axis] = max;
    rt->SetAnchors(amin, amax);
}

}  // namespace engine
