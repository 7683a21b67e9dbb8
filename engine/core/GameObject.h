#pragma once
// A named object in a scene: active flag, tag, layer, a Transform and components.
#include "engine/core/Component.h"
#include "engine/core/FastCast.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class Prefab;

class GameObject : public Object {
public:
    // Creates an object in the active scene (at the root).
    static GameObject* Create(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    std::string GetName() const override { return name; }
    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T>
    T* AddComponent();
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool SendMessage(const std::string& method, const std::string& arg = {}) const;
    // Also the children, depth first.
    bool BroadcastMessage(const std::string& method, const std::string& arg = {}) const;

    // First active object with this name in the loaded scenes, or a "a/b" path from a root.
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Replace the plain Transform by a derived one (RectTransform) keeping the hierarchy.
    template <class T>
    T* ReplaceTransform();

    // Engine internals.
    void AttachComponent(std::unique_ptr<Component> c);
    void RemoveComponentNow(Component* c);
    Transform* ReplaceTransformWith(std::unique_ptr<Transform> t);

private:
    friend class World;
    friend class Scene;
    explicit GameObject(std::string n);
    void PropagateActive(bool becameActive);
    // GetComponent(s)InChildren below a level already known to be active in the hierarchy.
    template <class T>
    void CollectComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;
    template <class T>
    T* FindComponentInChildren(bool includeInactive) const;

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    int sceneSlot_ = -1;
};

// --- templates -----------------------------------------------------------------

template <class T>
T* GameObject::AddComponent() {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = FastCast<T>(c.get()); t && !c->IsPendingDestroy()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = FastCast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::FindComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeSelf_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (auto* t = child->gameObject()->FindComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (auto* t = child->gameObject()->FindComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::CollectComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    // Below an active object only the children's own flags matter: the walk does not ask
    // each level for its whole chain of parents again.
    if (!includeInactive && !activeSelf_) return;
    for (auto& c : components_)
        if (auto* t = FastCast<T>(c.get())) out.push_back(t);
    for (Transform* child : transform_->children()) child->gameObject()->CollectComponentsInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    // One list for the whole walk, filled depth first in the order the levels come.
    for (auto& c : components_)
        if (auto* t = FastCast<T>(c.get())) out.push_back(t);
    for (Transform* child : transform_->children()) child->gameObject()->CollectComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* GameObject::ReplaceTransform() {
    if (auto* existing = FastCast<T>(transform_)) return existing;
    return static_cast<T*>(ReplaceTransformWith(std::make_unique<T>()));
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine

