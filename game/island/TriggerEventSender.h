#pragma once
// Relays trigger entries of its object's collider to a repeating and a one-shot callback,
// ignoring a list of objects by instance id. Its collider starts switched off.
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

#include <functional>
#include <map>
#include <vector>

class TriggerEventSender;
using OnTriggerEnterDel = std::function<void(engine::Collider*, TriggerEventSender*)>;

class TriggerEventSender : public engine::Behaviour {
public:
    engine::Ref<engine::Collider> triggerCollider;
    std::map<int, int> ExcludeInstanceID;
    OnTriggerEnterDel onEnterEvent;
    OnTriggerEnterDel onEnterEventOnce;

    void Init(const std::vector<int>* excludeInstanceID);
    void SetTrigger(bool isOn, OnTriggerEnterDel onEnter);
    void SetTriggerOnce(bool isOn, OnTriggerEnterDel onEnterOnce);
    void OnTriggerEnter(engine::Collider* other) override;
};
