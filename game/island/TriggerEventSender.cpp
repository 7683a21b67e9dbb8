/*
 * Switches a trigger collider on and off together with its callbacks and passes entries on to
 * them. Init must come first, as it finds the collider that both setters use. They share that one
 * collider, so switching it through one setter also affects the other's callback.
 */
#include "game/island/TriggerEventSender.h"

#include "engine/core/GameObject.h"

LUMORA_REGISTER(TriggerEventSender);

void TriggerEventSender::Init(const std::vector<int>* excludeInstanceID) {
    triggerCollider = GetComponent<engine::Collider>();
    if (triggerCollider) triggerCollider->SetEnabled(false);
    if (excludeInstanceID)
        for (int id : *excludeInstanceID) ExcludeInstanceID[id] = id;
}

void TriggerEventSender::SetTrigger(bool isOn, OnTriggerEnterDel onEnter) {
    onEnterEvent = std::move(onEnter);
    if (engine::Collider* c = triggerCollider.get()) c->SetEnabled(isOn);
    // Without an enabled collider the callback is dropped, so isOn false also clears it.
    if (!triggerCollider || !triggerCollider->enabled()) onEnterEvent = nullptr;
}

void TriggerEventSender::SetTriggerOnce(bool isOn, OnTriggerEnterDel onEnterOnce) {
    onEnterEventOnce = std::move(onEnterOnce);
    if (engine::Collider* c = triggerCollider.get()) c->SetEnabled(isOn);
    if (!triggerCollider || !triggerCollider->enabled()) onEnterEventOnce = nullptr;
}

void TriggerEventSender::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    if (ExcludeInstanceID.count(other->gameObject()->GetInstanceID())) return;
    if (onEnterEvent) onEnterEvent(other, this);
    if (onEnterEventOnce) {
        // Moved out and cleared before the call, so the callback can arm a new one through
        // SetTriggerOnce without losing it afterwards.
        OnTriggerEnterDel once = std::move(onEnterEventOnce);
        onEnterEventOnce = nullptr;
        once(other, this);
    }
}
