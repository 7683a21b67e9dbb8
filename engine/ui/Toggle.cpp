/*
 * Keeps a toggle's value, its check mark and its group in step. Clicks and both setters go through
 * Set, which settles the value with the group before it fades the graphic and calls the listeners.
 * Toggles join their group when enabled and leave it when disabled or destroyed. A toggle coming
 * on makes the group switch off the others through their own Set.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

Toggle::~Toggle() {
    if (group_) group_->UnregisterToggle(this);
}

void Toggle::InternalEnable() {
    Selectable::InternalEnable();
    if (group_) group_->RegisterToggle(this);
    // Must follow the registration: the others' Set calls ask AnyTogglesOn, which has to find this
    // toggle to let them go off. Listeners are not called for this adjustment.
    if (group_ && isOn_ && group_->isActiveAndEnabled()) group_->NotifyToggleOn(this, false);
    PlayEffect(true);
}

void Toggle::InternalDisable() {
    if (group_) group_->UnregisterToggle(this);
    Selectable::InternalDisable();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_.get() == g) return;
    if (group_) group_->UnregisterToggle(this);
    group_ = Ref<ToggleGroup>(g);
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    // Stored before the group is told, so the toggles being switched off already see this one on.
    isOn_ = on;
    if (group_ && group_->isActiveAndEnabled() && IsActive()) {
        // A group that may not be all off keeps its last toggle on.
        if (isOn_ || (!group_->AnyTogglesOn() && !group_->allowSwitchOff)) {
            // Switching off the only toggle that is on ends here with the value back at true;
            // listeners are then called with true.
            isOn_ = true;
            group_->NotifyToggleOn(this, notify);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (!graphic) return;
    graphic->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool sendCallback) {
    // Iterates over a copy, because a listener may register or unregister toggles meanwhile.
    auto copy = toggles_;
    for (auto& r : copy) {
        Toggle* o = r.get();
        if (!o || o == t) continue;
        if (sendCallback) o->SetIsOn(false);
        else o->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto a = ActiveToggles();
    return a.empty() ? nullptr : a.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // Without this, the last toggle that is on would switch itself back on in Set.
    bool old = allowSwitchOff;
    allowSwitchOff = true;
    auto copy = toggles_;
    for (auto& r : copy) {
        if (!r) continue;
        if (sendCallback) r->SetIsOn(false);
        else r->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

LUMORA_REGISTER_AS(engine::Toggle, "Toggle");
LUMORA_REGISTER_AS(engine::ToggleGroup, "ToggleGroup");

}  // namespace engine
