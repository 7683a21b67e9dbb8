#pragma once
// Component: a part of a game object. Behaviour: a component with per-frame hooks
// and routines.
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider;
class Routine;
struct RoutineState;
using RoutineHandle = std::shared_ptr<RoutineState>;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    std::string GetName() const override;
    std::string ToString() const override;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;
    // The registered type name ("Image", "TextWindow").
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Calls the named method on every component of this object that has it.
    bool SendMessage(const std::string& method, const std::string& arg = {}) const;

    template <class V>
    void Fields(V&) {}

protected:
    friend class GameObject;
    friend class World;
    friend class Transform;
    // Engine-side hooks; Behaviour turns them into the public virtuals.
    virtual void InternalAwake() {}
    virtual void InternalEnable() {}
    virtual void InternalDisable() {}
    virtual void InternalDestroy() {}
    virtual void OnTransformParentChanged() {}

    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Starts a routine on this behaviour; it runs synchronously to its first wait and
    // stops when this behaviour's object is destroyed or deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    // Released over the same collider it was pressed on.
    virtual void OnMouseUpAsButton() {}
    // Trigger overlaps reported by the physics step (both objects hear of them).
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

    template <class V>
    void Fields(V& v) {
        v("enabled", enabled_);
    }

protected:
    friend class World;
    void InternalAwake() override;
    void InternalEnable() override;
    void InternalDisable() override;
    void InternalDestroy() override;

private:
    bool enabled_ = true;
    bool started_ = false;
    bool running_ = false;  // registered for per-frame calls
    int slot_ = -1;         // index in the world's update list
};

}  // namespace engine
