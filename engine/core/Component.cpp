/*
 * Forwards a component's questions to its game object and turns the engine's internal hooks into a
 * behaviour's public virtuals. SetEnabled and the hooks share the enabled_, awoken_ and running_
 * flags: InternalAwake must have run before a switch of enabled_ reaches OnEnable or OnDisable,
 * and running_, which is only read here, keeps either from being called twice in a row.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

std::string Component::GetName() const { return gameObject_ ? gameObject_->name : std::string(); }

std::string Component::ToString() const { return GetName() + " (" + TypeName() + ")"; }

const std::string& Component::tag() const { return gameObject_->tag; }

bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

std::string Component::TypeName() const {
    // A type without a registration still gets a readable name from its run-time type.
    if (auto* info = TypeRegistry::Get().Find(std::type_index(typeid(*this)))) return info->name;
    return DemangledName(typeid(*this));
}

bool Component::SendMessage(const std::string& method, const std::string& arg) const {
    return gameObject_ && gameObject_->SendMessage(method, arg);
}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before Awake only the flag changes; InternalEnable reads it later.
    if (!awoken_ || !gameObject_) return;
    if (on && gameObject_->activeInHierarchy()) InternalEnable();
    // No activity check is needed: InternalDisable returns by itself when the behaviour is not
    // running.
    if (!on) InternalDisable();
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !IsPendingDestroy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) { return Routines::Start(std::move(routine), this); }

void Behaviour::StopCoroutine(const RoutineHandle& handle) { Routines::Stop(handle); }

void Behaviour::StopAllCoroutines() { Routines::StopAllOf(this); }

void Behaviour::InternalAwake() {
    awoken_ = true;
    Awake();
}

void Behaviour::InternalEnable() {
    if (running_ || !enabled_) return;
    World::Get().RegisterRunning(this);
    OnEnable();
}

void Behaviour::InternalDisable() {
    if (!running_) return;
    World::Get().UnregisterRunning(this);
    OnDisable();
}

// Routines stop first, so none started earlier is still alive during OnDestroy.
void Behaviour::InternalDestroy() {
    Routines::StopAllOf(this);
    OnDestroy();
}

}  // namespace engine
