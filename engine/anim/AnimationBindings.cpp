/*
 * Keeps the process-wide table that turns a curve's type and property names into functions that
 * write and read a component, plus the finders that pick the component and the loader for sprite
 * frames. All of it lives in one Registry reached through R(): the register functions fill it, and
 * Find, FindComponent and LoadSprite read it. Registering a key again either overwrites the entry
 * in place or, with replace off, leaves the first one.
 */
#include "engine/anim/AnimationBindings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <map>
#include <memory>

namespace engine {
namespace {

struct Registry {
    // Entries keep their address for good: animators cache pointers to them.
    std::map<std::string, std::unique_ptr<PropertyBinding>, std::less<>> bindings;
    std::map<std::string, ComponentFinder, std::less<>> finders;
    SpriteLoader spriteLoader;

    Registry();
    void Put(PropertyBinding b, bool replace) {
        // Keys look like "Transform|localScale.x"; Find must build them the same way.
        std::string key = b.type + "|" + b.property;
        auto it = bindings.find(key);
        if (it == bindings.end()) bindings.emplace(key, std::make_unique<PropertyBinding>(std::move(b)));
        else if (replace) *it->second = std::move(b);
    }
};

// Built on the first call, so registrations made by static initialisers elsewhere work in whatever
// order those run.
Registry& R() {
    static Registry r;
    return r;
}

void AddVectorBinding(Registry& r, const char* name, const char* alias, Vector3 (Transform::*get)() const,
                      void (Transform::*set)(Vector3)) {
    static const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        PropertyBinding b;
        b.type = "Transform";
        // The setter takes a whole vector, so one axis is changed in the current value and the
        // result written back. An equal value skips the write.
        b.set = [get, set, i](Component* c, float v) {
            auto* t = static_cast<Transform*>(c);
            Vector3 cur = (t->*get)();
            if (cur[i] == v) return;
            cur[i] = v;
            (t->*set)(cur);
        };
        b.get = [get, i](Component* c) { return ((static_cast<Transform*>(c))->*get)()[i]; };
        b.property = std::string(name) + "." + axes[i];
        r.Put(b, true);
        // The alias shares the functions, so "localRotation.y" drives the same angle as
        // "localEulerAngles.y".
        if (alias) {
            b.property = std::string(alias) + "." + axes[i];
            r.Put(b, true);
        }
    }
}

// Uses Put on itself instead of going through R(), whose static is still being built at this
// point.
Registry::Registry() {
    AddVectorBinding(*this, "localPosition", nullptr, &Transform::localPosition, &Transform::SetLocalPosition);
    AddVectorBinding(*this, "localScale", nullptr, &Transform::localScale, &Transform::SetLocalScale);
    AddVectorBinding(*this, "localEulerAngles", "localRotation", &Transform::localEulerAngles,
                     &Transform::SetLocalEulerAngles);
    PropertyBinding active;
    active.type = "GameObject";
    active.property = "active";
    active.discrete = true;
    // Curve values become a switch at 0.5: 0.49 is off, 0.5 is on.
    active.set = [](Component* c, float v) { c->gameObject()->SetActive(v >= 0.5f); };
    active.get = [](Component* c) { return c->gameObject()->activeSelf() ? 1.0f : 0.0f; };
    Put(active, true);
    // A GameObject is no component, so its transform stands in and the active binding goes back
    // through c->gameObject().
    finders.emplace("GameObject", [](GameObject* go) -> Component* { return go->transform(); });
    finders.emplace("Transform", [](GameObject* go) -> Component* { return go->transform(); });
}

void PutFloat(const std::string& type, const std::string& property, FloatSetter set, FloatGetter get,
              bool discrete, bool replace) {
    PropertyBinding b;
    b.type = type;
    b.property = property;
    b.set = std::move(set);
    b.get = std::move(get);
    b.discrete = discrete;
    R().Put(std::move(b), replace);
}

}  // namespace

void AnimationBindings::Register(const std::string& type, const std::string& property, FloatSetter set,
                                 FloatGetter get, bool replace) {
    PutFloat(type, property, std::move(set), std::move(get), false, replace);
}

void AnimationBindings::RegisterDiscrete(const std::string& type, const std::string& property, FloatSetter set,
                                         FloatGetter get, bool replace) {
    PutFloat(type, property, std::move(set), std::move(get), true, replace);
}

void AnimationBindings::RegisterSprite(const std::string& type, SpriteSetter set, SpriteGetter get,
                                       const std::string& property, bool replace) {
    PropertyBinding b;
    b.type = type;
    b.property = property;
    b.setSprite = std::move(set);
    b.getSprite = std::move(get);
    // set and get stay empty here, so callers must look at isSprite first. The binding is discrete
    // because two sprites have no value in between.
    b.isSprite = true;
    b.discrete = true;
    R().Put(std::move(b), replace);
}

void AnimationBindings::RegisterFinder(const std::string& type, ComponentFinder finder, bool replace) {
    auto& f = R().finders;
    auto it = f.find(type);
    if (it == f.end()) f.emplace(type, std::move(finder));
    else if (replace) it->second = std::move(finder);
}

void AnimationBindings::SetSpriteLoader(SpriteLoader loader, bool replace) {
    if (replace || !R().spriteLoader) R().spriteLoader = std::move(loader);
}

// Null for an unknown pair. A pointer found once also sees later replacements, since Put assigns
// into the same entry.
const PropertyBinding* AnimationBindings::Find(std::string_view type, std::string_view property) {
    std::string key = std::string(type) + "|" + std::string(property);
    auto it = R().bindings.find(key);
    return it == R().bindings.end() ? nullptr : it->second.get();
}

Component* AnimationBindings::FindComponent(GameObject* go, std::string_view type) {
    if (!go) return nullptr;
    auto& f = R().finders;
    // A finder's answer is final: if it returns null, the component list is not searched.
    if (auto it = f.find(type); it != f.end()) return it->second(go);
    for (auto& c : go->components())
        if (!c->IsPendingDestroy() && c->TypeName() == type) return c.get();
    return nullptr;
}

std::shared_ptr<Asset> AnimationBindings::LoadSprite(const std::string& path) {
    if (!R().spriteLoader) {
        Log::Warningf("animation: no sprite loader registered for '{}'", path);
        return nullptr;
    }
    return R().spriteLoader(path);
}

bool AnimationBindings::HasSpriteLoader() { return static_cast<bool>(R().spriteLoader); }

SpriteLoader AnimationBindings::CurrentSpriteLoader() { return R().spriteLoader; }

}  // namespace engine
