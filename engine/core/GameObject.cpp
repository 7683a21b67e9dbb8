/*
 * Keeps a game object's components and active flag, and tells the World which components to
 * activate or deactivate when the object's effective activity changes. SetActive passes a change
 * down through PropagateActive, while AttachComponent covers components that arrive on an object
 * already active. The transform is itself a component, held in slot 0, and its parent and child
 * links form the tree that activity, messages and path searches follow. Because callbacks can
 * destroy objects, calls into components go through copied lists of handles.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

// Going backwards releases the transform last, since it sits in slot 0.
GameObject::~GameObject() {
    // Components go first so their life handles clear while the object is still whole.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) it->reset();
}

GameObject* GameObject::Create(std::string name) {
    return World::Get().NewGameObject(std::move(name), &World::Get().activeScene());
}

// Starts with this object's own flag and climbs to the root; one inactive ancestor is enough for
// false.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    // Under an inactive parent the effective state does not flip, so only the flag is stored; it
    // takes effect when the parent is switched on and PropagateActive reads it.
    bool parentActive = !transform_->parent() || transform_->parent()->gameObject()->activeInHierarchy();
    activeSelf_ = on;
    if (parentActive) PropagateActive(on);
}

// Called when this object's activeInHierarchy flipped.
namespace {
// A copy of a short list kept on the stack (a longer one on the heap): pooled objects are
// switched on and off many times a frame, and their lists may change under the calls.
template <class T, size_t N>
class ListCopy {
public:
    template <class Range, class Get>
    ListCopy(const Range& r, Get get) : size_(r.size()) {
        // Up to N entries stay in the object itself, and one more moves them all to the heap: with
        // N at 12, a list of 13 allocates. data_ may point into local_, so a ListCopy is used
        // where it was made.
        T* out = size_ <= N ? local_ : (heap_.resize(size_), heap_.data());
        size_t i = 0;
        for (const auto& e : r) out[i++] = get(e);
        data_ = out;
    }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

private:
    T local_[N];
    std::vector<T> heap_;
    size_t size_;
    const T* data_ = nullptr;
};
}  // namespace

void GameObject::PropagateActive(bool becameActive) {
    if (World::Get().inBatch()) return;  // the batch awakens what is active when it closes
    // Held by handles: a callback may destroy a component or a child on the spot.
    const ListCopy<Ref<Component>, 12> comps(components_, [](const auto& c) { return Ref<Component>(c.get()); });
    Ref<GameObject> self(this);
    for (const Ref<Component>& r : comps) {
        // A callback may also have destroyed this very object, after which no member may be
        // touched.
        if (!self) return;
        Component* c = r.get();
        if (!c) continue;
        if (becameActive) World::Get().Activate(c);
        else World::Get().Deactivate(c);
    }
    if (!self) return;
    // Copied only after the components have run, so children they added or removed are taken into
    // account.
    const ListCopy<Ref<Transform>, 12> kids(transform_->children(), [](Transform* t) { return Ref<Transform>(t); });
    for (const Ref<Transform>& kr : kids) {
        Transform* k = kr.get();
        if (!k || !self) continue;
        // A child switched off by its own flag was inactive before and stays so; its whole subtree
        // is skipped.
        if (k->gameObject()->activeSelf_) k->gameObject()->PropagateActive(becameActive);
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set before activation, because the component's hooks may ask for its game
    // object. In a batch, activation is left to the batch's close.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (!World::Get().inBatch() && activeInHierarchy()) World::Get().Activate(raw);
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    if (!info || !info->isComponent) {
        Log::Errorf("AddComponent: unknown component type '{}' on '{}'", typeName, name);
        return nullptr;
    }
    auto c = info->createComponent();
    Component* raw = c.get();
    // An object has one transform, so a transform type takes the place of the present one instead
    // of being appended. Ownership is released only once the cast has succeeded.
    if (auto* t = FastCast<Transform>(raw)) {
        c.release();
        return ReplaceTransformWith(std::unique_ptr<Transform>(t));
    }
    AttachComponent(std::move(c));
    return raw;
}

// Erasing the owning pointer destroys the component at once; a pointer not in the list is ignored.
void GameObject::RemoveComponentNow(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it != components_.end()) components_.erase(it);
}

Transform* GameObject::ReplaceTransformWith(std::unique_ptr<Transform> t) {
    Transform* old = transform_;
    Transform* raw = t.get();
    raw->gameObject_ = this;
    if (old) {
        raw->localPosition_ = old->localPosition_;
        raw->localRotation_ = old->localRotation_;
        raw->localScale_ = old->localScale_;
        raw->parent_ = old->parent_;
        raw->children_ = old->children_;
        // Children and parent must point to the new transform before slot 0 is overwritten, since
        // that assignment deletes the old one. Replacing in place keeps the position among
        // siblings.
        for (Transform* ch : raw->children_) ch->parent_ = raw;
        if (raw->parent_) std::replace(raw->parent_->children_.begin(), raw->parent_->children_.end(), old, raw);
        components_[0] = std::move(t);
    } else {
        components_.insert(components_.begin(), std::move(t));
    }
    transform_ = raw;
    return raw;
}

bool GameObject::SendMessage(const std::string& method, const std::string& arg) const {
    bool any = false;
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        // Methods are looked up under the component's exact run-time type; unregistered types are
        // passed over. The result is true once at least one component had the method.
        const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(typeid(*c)));
        if (!info) continue;
        auto m = info->methods.find(method);
        if (m == info->methods.end()) continue;
        m->second(c, arg);
        any = true;
    }
    return any;
}

bool GameObject::BroadcastMessage(const std::string& method, const std::string& arg) const {
    bool any = SendMessage(method, arg);
    auto kids = transform_->children();
    // The call stands left of the "or", so a child is still reached after an earlier one has
    // answered.
    for (Transform* k : kids) any = k->gameObject()->BroadcastMessage(method, arg) || any;
    return any;
}

// A plain name matches an object at any depth. For "Menu/Panel/Ok", a root named "Menu" is sought
// and "Panel/Ok" is resolved below it; if that is absent or inactive, the search goes on to other
// roots of the same name. No match gives null.
GameObject* GameObject::Find(std::string_view path) {
    std::string_view first = path.substr(0, path.find('/'));
    GameObject* result = nullptr;
    World::Get().ForEachObject([&](GameObject* go) {
        if (path.find('/') == std::string_view::npos) {
            if (go->name == path) {
                result = go;
                return true;
            }
            return false;
        }
        if (go->transform()->parent() || go->name != first) return false;
        Transform* t = go->transform()->Find(path.substr(first.size() + 1));
        if (t && t->gameObject()->activeInHierarchy()) {
            result = t->gameObject();
            return true;
        }
        return false;
    });
    return result;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::Get().ForEachObject([&](GameObject* go) {
        if (go->tag == tag) out.push_back(go);
        // Returning false keeps the walk going, so all matches are gathered.
        return false;
    });
    return out;
}

}  // namespace engine
