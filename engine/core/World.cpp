/*
 * Owns the scenes and drives the life of their objects: creation, Awake and enable, Start, the
 * per-frame calls and destruction. An object sits in one scene's objects_ list and knows its index
 * there. An enabled behaviour first waits in pendingStart_, then RunStarts gives it a slot in
 * running_, which the update passes walk. QueueDestroy only records a request, and ProcessDestroys
 * carries it out. Callbacks may create or destroy objects, so lists are copied as Ref handles,
 * which read as null once their object is gone, and are tested again before use.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

World& World::Get() {
    static World w;
    return w;
}

// The persistent set is a scene kept outside scenes_, which is why ReplaceScenes leaves it alone.
// The last call makes the first active scene.
World::World() {
    persistent_.name = "DontDestroyOnLoad";
    persistent_.isLoaded = true;
    persistent_.handle = -1;
    ReplaceScenes("Untitled");
}

std::vector<Scene*> World::loadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(&persistent_);
    return out;
}

// The Transform goes in as the first component, hence room for at least one. The scene owns the
// object, and sceneSlot_ must match its place in objects_ because removal goes straight to that
// slot. The returned pointer is borrowed.
GameObject* World::NewGameObject(std::string name, Scene* scene, size_t components) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->components_.reserve(std::max<size_t>(1, components));
    go->scene_ = scene;
    go->sceneSlot_ = static_cast<int>(scene->objects_.size());
    scene->objects_.push_back(std::move(owned));
    auto t = std::make_unique<Transform>();
    t->gameObject_ = go;
    go->transform_ = t.get();
    go->components_.push_back(std::move(t));
    // Noted so that EndBatch can wake it once the whole batch exists.
    if (batch_ > 0) batchObjects_.emplace_back(go);
    return go;
}

void World::EndBatch() {
    // Batches nest: closing the inner of two goes from 2 to 1 and returns, and the outer close
    // wakes the objects. A close with no batch open is ignored.
    if (batch_ == 0 || --batch_ > 0) return;
    // Taken out (an Awake may open and close a batch of its own) and handed back after, so
    // the list keeps its room for the next instance.
    std::vector<Ref<GameObject>> objects;
    objects.swap(batchObjects_);
    // One list for every object's components, used as a stack: an Awake may build (and
    // close) a batch of its own. Instances are made many a frame; this allocates nothing
    // once it has grown.
    thread_local std::vector<Ref<Component>> comps;
    for (auto& r : objects) {
        GameObject* go = r.get();
        if (!go || go->IsPendingDestroy() || !go->activeInHierarchy()) continue;
        const size_t from = comps.size();
        for (auto& c : go->components_) comps.emplace_back(c.get());
        const size_t to = comps.size();
        // Walks this object's own range by index, because a nested batch can grow comps and move
        // its storage. Components added by an Awake lie outside the range.
        for (size_t i = from; i < to; ++i) {
            Component* c = comps[i].get();
            if (c && go->activeInHierarchy()) Activate(c);
        }
        comps.resize(from);
    }
    objects.clear();
    if (batchObjects_.empty()) batchObjects_.swap(objects);
}

void World::Activate(Component* c) {
    Ref<Component> keep(c);
    if (!c->awoken_) {
        // Set before the call, so an Awake that leads back here is not run a second time.
        c->awoken_ = true;
        c->InternalAwake();
        if (!keep || c->IsPendingDestroy()) return;
    }
    // Awake may have switched the object off, so its state is read again.
    if (c->gameObject_->activeInHierarchy()) c->InternalEnable();
}

void World::Deactivate(Component* c) {
    if (auto* b = FastCast<Behaviour>(c)) {
        // Routines are stopped before the disable step runs.
        Routines::StopAllOf(b);
        b->InternalDisable();
    } else {
        c->InternalDisable();
    }
}

// A behaviour not yet started is queued for Start and gets no slot. One that has started and is
// enabled again goes straight to the end of running_.
void World::RegisterRunning(Behaviour* b) {
    b->running_ = true;
    if (!b->started_) {
        // Objects made and destroyed within one frame (a board built and taken down again)
        // would keep every handle here, and this list growing, until the next frame's starts.
        if (pendingStart_.size() >= pendingStartPruneAt_) {
            std::erase_if(pendingStart_, [](const Ref<Behaviour>& r) { return !r; });
            // With 300 live handles left the next sweep comes at 600, so its cost is spread over
            // many additions; below 128 the floor of 256 applies.
            pendingStartPruneAt_ = std::max<size_t>(256, pendingStart_.size() * 2);
        }
        pendingStart_.emplace_back(b);
        return;
    }
    b->slot_ = static_cast<int>(running_.size());
    running_.push_back(b);
}

void World::UnregisterRunning(Behaviour* b) {
    b->running_ = false;
    // Clear empties running_ without resetting slots, so the slot must be in range and still hold
    // b. The entry is set to null, not erased, so that a pass in progress keeps its indices.
    if (b->slot_ >= 0 && static_cast<size_t>(b->slot_) < running_.size() && running_[b->slot_] == b) {
        running_[b->slot_] = nullptr;
        ++holes_;
    }
    b->slot_ = -1;
    if (iterating_ == 0) Compact();
}

// Closes the gaps and keeps the update order: A, null, B, null, C becomes A, B, C with slots 0, 1,
// 2. Must not run during a pass, since entries change index.
void World::Compact() {
    if (holes_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < running_.size(); ++r) {
        if (!running_[r]) continue;
        running_[w] = running_[r];
        running_[w]->slot_ = static_cast<int>(w);
        ++w;
    }
    running_.resize(w);
    holes_ = 0;
}

template <class Fn>
void World::ForRunning(Fn fn) {
    ++iterating_;
    // The count is taken once, so behaviours added during the pass wait for the next one. Passes
    // may nest, and only the outermost compacts.
    size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = running_[i];
        if (b && b->enabled_) fn(b);
    }
    if (--iterating_ == 0) Compact();
}

void World::RunStarts() {
    // Start may enable further behaviours; those wait for the next frame.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : pending) {
        Behaviour* b = r.get();
        // A behaviour switched off and on before its Start is queued twice; started_ skips the
        // second entry. One that is off now is dropped, and enabling it queues it again.
        if (!b || b->started_ || !b->running_) continue;
        b->started_ = true;
        b->Start();
        // Start may destroy b or switch it off. It may also switch itself off and on, which gives
        // it a slot through RegisterRunning, so a second one must not be added.
        if (r && b->running_ && b->slot_ < 0) {
            b->slot_ = static_cast<int>(running_.size());
            running_.push_back(b);
        }
    }
}

void World::RunUpdate() {
    ForRunning([](Behaviour* b) { b->Update(); });
}

void World::RunLateUpdate() {
    ForRunning([](Behaviour* b) { b->LateUpdate(); });
}

void World::RunFixedUpdate() {
    ForRunning([](Behaviour* b) { b->FixedUpdate(); });
}

void World::BroadcastPause(bool paused) {
    // Handles are gathered before any handler runs, so handlers can change the object lists;
    // behaviours gone by their turn are skipped.
    std::vector<Ref<Behaviour>> all;
    ForEachObject([&](GameObject* go) {
        for (auto& c : go->components())
            if (auto* b = FastCast<Behaviour>(c.get())) all.emplace_back(b);
        return false;
    });
    for (auto& r : all)
        if (r) r->OnApplicationPause(paused);
}

void World::BroadcastQuit() {
    std::vector<Ref<Behaviour>> all;
    ForEachObject(
        [&](GameObject* go) {
            for (auto& c : go->components())
                if (auto* b = FastCast<Behaviour>(c.get())) all.emplace_back(b);
            return false;
        },
        true);
    for (auto& r : all)
        if (r) r->OnApplicationQuit();
}

void World::QueueDestroy(Object* obj, float delay) {
    // A delayed request leaves the object unmarked until it falls due.
    if (delay <= 0) obj->pendingDestroy_ = true;
    if (auto* go = FastCast<GameObject>(obj); go && delay <= 0) {
        // Children read as going too, so lookups skip them this frame.
        std::vector<Transform*> stack{go->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->pendingDestroy_ = true;
            for (Transform* c : t->children()) stack.push_back(c);
        }
    }
    // The due time is on the scaled clock, so a delay stands still while the time scale is 0. The
    // life record tells later whether the raw pointer still leads to a living object.
    pendingDestroy_.push_back({obj->life(), obj, Time::time() + delay, false});
}

void World::ProcessDestroys() {
    if (pendingDestroy_.empty()) return;
    double now = Time::time();
    std::vector<Pending> due;
    std::vector<Pending> later;
    // The tiny margin keeps rounding in the added delay from pushing a request back a frame.
    for (auto& p : pendingDestroy_) (p.at <= now + 1e-9 ? due : later).push_back(p);
    // Put back before anything is destroyed, so requests made by the callbacks land in this list
    // and wait for the next call.
    pendingDestroy_ = std::move(later);
    // An object queued twice, or already gone with its parent, is skipped here.
    for (auto& p : due)
        if (p.life->object) DestroyNow(p.object);
}

void World::DestroyNow(Object* obj) {
    if (auto* go = FastCast<GameObject>(obj)) {
        DestroyGameObjectNow(go);
        return;
    }
    auto* c = FastCast<Component>(obj);
    if (!c) return;
    if (FastCast<Transform>(c) == c->gameObject()->transform()) {
        Log::Warning("Destroying the Transform of an object is not allowed; destroy the object instead");
        return;
    }
    // The order is disable, destroy callback, removal. The callback runs only for a component that
    // was awoken, and keep is tested between steps because each one may have removed the
    // component.
    Ref<Component> keep(c);
    Deactivate(c);
    if (keep && c->awoken_) c->InternalDestroy();
    if (keep) c->gameObject()->RemoveComponentNow(c);
}

// Works in passes over the whole subtree: disable, destroy callbacks, unlink from the parent, then
// free. Objects are still allocated when the callbacks start, so one can reach its parents and
// children.
void World::DestroyGameObjectNow(GameObject* go) {
    Ref<GameObject> keep(go);
    // Collect the subtree, parents first.
    std::vector<Ref<GameObject>> all;
    std::vector<Transform*> stack{go->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        all.emplace_back(t->gameObject());
        t->gameObject()->pendingDestroy_ = true;
        // Pushed in reverse so the first child is popped first. With children A (holding a1) and
        // B, the order is go, A, a1, B, and freeing runs it backwards: B, a1, A, go.
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    bool wasActive = go->activeInHierarchy();
    // In an inactive subtree nothing is left to disable, so it goes straight to the destroy
    // callbacks.
    if (wasActive) {
        for (auto& r : all) {
            if (!r || !r->activeInHierarchy()) continue;
            std::vector<Ref<Component>> comps;
            for (auto& c : r->components_) comps.emplace_back(c.get());
            for (auto& c : comps)
                if (c) Deactivate(c.get());
        }
    }
    for (auto& r : all) {
        if (!r) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : r->components_) comps.emplace_back(c.get());
        for (auto& c : comps)
            if (c && c->awoken_) c->InternalDestroy();
    }
    if (!keep) return;
    if (Transform* p = go->transform()->parent()) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), go->transform()), sib.end());
        go->transform()->parent_ = nullptr;
    }
    // Free children first, then the object itself.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* o = it->get();
        if (!o) continue;
        Scene* s = o->scene_;
        int slot = o->sceneSlot_;
        // Skips an object whose slot no longer holds it, so another object is not freed in its
        // place.
        if (slot < 0 || static_cast<size_t>(slot) >= s->objects_.size() || s->objects_[slot].get() != o) continue;
        std::unique_ptr<GameObject> owned = std::move(s->objects_[slot]);
        // Fills the gap with the last entry instead of shifting the rest: freeing slot 1 of 4
        // moves the object in slot 3 to slot 1 and updates its sceneSlot_. The list is whole again
        // before owned is released.
        if (static_cast<size_t>(slot) != s->objects_.size() - 1) {
            s->objects_[slot] = std::move(s->objects_.back());
            s->objects_[slot]->sceneSlot_ = slot;
        }
        s->objects_.pop_back();
        owned.reset();
    }
}

Scene& World::ReplaceScenes(const std::string& name) {
    // Destroy every root of every non-persistent scene (with full callbacks).
    for (auto& s : scenes_) {
        std::vector<Ref<GameObject>> roots;
        for (auto* r : s->GetRootGameObjects()) roots.emplace_back(r);
        for (auto& r : roots)
            if (r) DestroyGameObjectNow(r.get());
        // Drops whatever remains, such as objects that the callbacks above have created.
        s->objects_.clear();
        s->isLoaded = false;
    }
    scenes_.clear();
    auto scene = std::make_unique<Scene>();
    scene->name = name;
    scene->isLoaded = true;
    scene->handle = nextSceneHandle_++;
    active_ = scene.get();
    scenes_.push_back(std::move(scene));
    return *active_;
}

// Moves the object and everything below it, handing over the owning pointers, so addresses stay
// valid and no lifecycle callback runs. Children are pushed before the scene check, so an object
// already in target does not hide others below it.
void World::MoveToScene(GameObject* root, Scene* target) {
    std::vector<Transform*> stack{root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* o = t->gameObject();
        for (Transform* c : t->children()) stack.push_back(c);
        Scene* from = o->scene_;
        if (from == target) continue;
        int slot = o->sceneSlot_;
        std::unique_ptr<GameObject> owned = std::move(from->objects_[slot]);
        if (static_cast<size_t>(slot) != from->objects_.size() - 1) {
            from->objects_[slot] = std::move(from->objects_.back());
            from->objects_[slot]->sceneSlot_ = slot;
        }
        from->objects_.pop_back();
        o->scene_ = target;
        o->sceneSlot_ = static_cast<int>(target->objects_.size());
        target->objects_.push_back(std::move(owned));
    }
}

// Drops everything without the disable and destroy steps of ReplaceScenes. The work lists go first
// because running_ holds plain pointers that would outlive their objects. With scenes_ empty, the
// final call only creates a new active scene, persistent objects having gone too.
void World::Clear() {
    Routines::Clear();
    pendingStart_.clear();
    pendingDestroy_.clear();
    running_.clear();
    holes_ = 0;
    batch_ = 0;
    batchObjects_.clear();
    for (auto& s : scenes_) s->objects_.clear();
    persistent_.objects_.clear();
    scenes_.clear();
    ReplaceScenes("Untitled");
}

// A scene lists its objects flat, so roots are those without a parent. The scene keeps ownership
// of what is returned.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform()->parent()) out.push_back(o.get());
    // Creation order, so lookups are stable whatever removals did to the slots.
    std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return out;
}

}  // namespace engine
