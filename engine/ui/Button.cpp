/*
 * Turns pointer events into button callbacks and sends named messages up the hierarchy. A long
 * press is timed across calls: the press resets the state, OnFrame adds up the time while the hold
 * lasts, and fired_ both stops a second report and makes the click after it be dropped.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void LongPressButton::OnPointerDown(PointerEventData& e) {
    Button::OnPointerDown(e);
    holding_ = true;
    fired_ = false;
    held_ = 0;
}

void LongPressButton::OnPointerUp(PointerEventData& e) {
    Button::OnPointerUp(e);
    holding_ = false;
}

void LongPressButton::OnPointerExit(PointerEventData& e) {
    Button::OnPointerExit(e);
    // Leaving ends the hold for good; coming back with the button still down does not resume it,
    // only a new press does.
    holding_ = false;
}

void LongPressButton::OnPointerClick(PointerEventData& e) {
    if (fired_) {
        fired_ = false;
        return;
    }
    Button::OnPointerClick(e);
}

void LongPressButton::OnFrame() {
    if (!holding_ || fired_) return;
    held_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The tolerance keeps rounding in the summed frame times from costing another frame: 0.49995
    // already passes for 0.5.
    if (held_ + 1e-4f < longPressTime) return;
    // Set even when the control is not interactable, so the hold is not tried again every frame.
    fired_ = true;
    if (IsInteractable()) onLongPress.Invoke();
}

LUMORA_REGISTER_AS(engine::Button, "Button");
LUMORA_REGISTER_AS(engine::LongPressButton, "LongPressButton");

}  // namespace engine

namespace engine::ui {
bool SendUpwards(const Component* owner, const std::string& method, const std::string& arg) {
    if (!owner || !owner->gameObject()) return false;
    // The owner's own object is asked first, and the first one that accepts the message ends the
    // search.
    for (Transform* t = owner->gameObject()->transform(); t; t = t->parent())
        if (t->gameObject()->SendMessage(method, arg)) return true;
    Log::Warningf("UI: no object from '{}' upwards has the method '{}'", owner->gameObject()->name, method);
    return false;
}
}  // namespace engine::ui
