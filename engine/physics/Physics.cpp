/*
 * Keeps a list of registered colliders and answers ray, sphere and point queries by testing them
 * in turn, filtered by active state, trigger flag and layer mask. The first registration also
 * hooks two steps into the engine: one in the FixedUpdate phase compares the current trigger
 * overlaps with those of the step before and sends enter, stay and exit callbacks, the other in
 * the Input phase turns mouse button 0 into press and release callbacks. All of it shares one
 * state object that holds raw collider pointers, so a collider has to unregister before it dies.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

struct PhysicsState {
    std::vector<Collider*> colliders;
    struct Pair {
        Ref<Collider> a, b;
    };
    std::map<std::pair<int, int>, Pair> overlapping;
    std::function<std::optional<Ray>(Vector2)> pointerRay;
    Ref<Collider> pressed;
};

PhysicsState& P() {
    static PhysicsState s;
    return s;
}

bool Usable(const Collider* c, int layerMask, bool triggersToo) {
    if (!c->isActiveAndEnabled()) return false;
    if (c->isTrigger && !triggersToo) return false;
    return (layerMask & (1 << (c->gameObject()->layer & 31))) != 0;
}

// Collects the enabled behaviours first and calls them after, because a callback may add, remove
// or destroy components while the list is walked. A target that is gone before its turn is
// skipped.
template <class Fn>
void Tell(GameObject* go, Fn fn) {
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : go->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) targets.emplace_back(b);
    for (auto& t : targets)
        if (t) fn(t.get());
}

// Tells both objects about each other; kind 0 is enter, 1 stay, anything else exit. The references
// are tested again before each call, since a callback on the first object may destroy either
// collider.
void SendTrigger(Collider* a, Collider* b, int kind) {
    auto call = [kind](Behaviour* target, Collider* other) {
        if (kind == 0) target->OnTriggerEnter(other);
        else if (kind == 1) target->OnTriggerStay(other);
        else target->OnTriggerExit(other);
    };
    Ref<Collider> ra(a), rb(b);
    Tell(a->gameObject(), [&](Behaviour* t) {
        if (rb) call(t, rb.get());
    });
    if (ra && rb) Tell(b->gameObject(), [&](Behaviour* t) {
        if (ra) call(t, ra.get());
    });
}

}  // namespace

// The body runs once. Register calls it, so the steps exist as soon as there is a collider. The
// reset hook empties the lists but keeps the ray provider.
void Physics::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddSystem(FramePhase::FixedUpdate, &Physics::StepTriggers);
    Engine::AddSystem(FramePhase::Input, &Physics::StepPointer);
    Engine::AddResetHook([] {
        auto& s = P();
        s.colliders.clear();
        s.overlapping.clear();
        s.pressed.Reset();
    });
}

void Physics::Register(Collider* c) {
    Install();
    auto& v = P().colliders;
    if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}

// Leaves recorded overlaps alone: the next trigger step no longer finds the pair and sends the
// exit then, if both colliders still exist.
void Physics::Unregister(Collider* c) {
    auto& v = P().colliders;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

const std::vector<Collider*>& Physics::colliders() { return P().colliders; }

void Physics::SetPointerRayProvider(std::function<std::optional<Ray>(Vector2)> provider) {
    P().pointerRay = std::move(provider);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    // Colliders get a unit direction whatever length the caller passes. A zero direction cannot be
    // normalised, so +z stands in for it.
    Ray r{ray.origin, glm::length(ray.direction) > 0 ? glm::normalize(ray.direction) : Vector3(0, 0, 1)};
    for (Collider* c : P().colliders) {
        if (!Usable(c, layerMask, queriesHitTriggers)) continue;
        RaycastHit h;
        if (c->Raycast(r, maxDistance, h)) hits.push_back(h);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask) {
    // March the sphere along the ray; the step is a fraction of the radius so thin
    // colliders are not skipped.
    std::vector<RaycastHit> hits;
    Vector3 d = glm::length(ray.direction) > 0 ? glm::normalize(ray.direction) : Vector3(0, 0, 1);
    float limit = std::isinf(maxDistance) ? 1000.0f : maxDistance;
    // A radius of 0.5 marches in steps of 0.125. The floor of 0.01 keeps the loop advancing when
    // the radius is zero, and an infinite range is cut to 1000 above so that it ends.
    float step = std::max(radius * 0.25f, 0.01f);
    for (Collider* c : P().colliders) {
        if (!Usable(c, layerMask, queriesHitTriggers)) continue;
        for (float t = 0; t <= limit + 1e-6f; t += step) {
            Vector3 p = ray.origin + d * std::min(t, limit);
            Vector3 q = c->ClosestPoint(p);
            if (glm::dot(q - p, q - p) <= radius * radius) {
                RaycastHit h;
                h.collider = c;
                h.point = q;
                h.distance = t;
                Vector3 n = p - q;
                h.normal = glm::length(n) > 0 ? glm::normalize(n) : -d;
                hits.push_back(h);
                break;
            }
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = SphereCastAll(ray, radius, maxDistance, layerMask);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
    std::vector<Collider*> out;
    for (Collider* c : P().colliders) {
        if (!Usable(c, layerMask, queriesHitTriggers)) continue;
        Vector3 q = c->ClosestPoint(center);
        if (glm::dot(q - center, q - center) <= radius * radius) out.push_back(c);
    }
    return out;
}

Collider* Physics::OverlapPoint2D(Vector2 point, int layerMask) {
    for (Collider* c : P().colliders)
        if (c->is2D() && Usable(c, layerMask, queriesHitTriggers) && c->ContainsPoint(Vector3(point, 0))) return c;
    return nullptr;
}

// Rebuilds the set of overlapping pairs from scratch and compares it with the stored one: a pair
// in both gets stay, a new one enter, a vanished one exit. Without an active trigger the new set
// is empty, so all earlier pairs end here.
void Physics::StepTriggers() {
    auto& s = P();
    std::map<std::pair<int, int>, PhysicsState::Pair> now;
    // Each live collider's bounds once, swept along x: only colliders whose x ranges meet
    // are compared, and only pairs with a trigger among them.
    struct Entry {
        Collider* c;
        Bounds b;
    };
    std::vector<Entry> live;
    live.reserve(s.colliders.size());
    bool anyTrigger = false;
    for (Collider* c : s.colliders) {
        if (!c->isActiveAndEnabled()) continue;
        live.push_back({c, c->bounds()});
        anyTrigger = anyTrigger || c->isTrigger;
    }
    if (anyTrigger) {
        std::stable_sort(live.begin(), live.end(), [](const Entry& x, const Entry& y) { return x.b.min().x < y.b.min().x; });
        for (size_t i = 0; i < live.size(); ++i) {
            const float maxX = live[i].b.max().x;
            // The entries are sorted by their lowest x, so the first one that starts beyond maxX
            // ends the search: with maxX 4, a neighbour starting at 5 rules out those after it
            // too.
            for (size_t j = i + 1; j < live.size() && live[j].b.min().x <= maxX; ++j) {
                Collider* a = live[i].c;
                Collider* b = live[j].c;
                if (!a->isTrigger && !b->isTrigger) continue;
                if (a->gameObject() == b->gameObject()) continue;
                if (!live[i].b.Intersects(live[j].b) || !a->ShapesOverlap(*b)) continue;
                // The pair in registration order, as the callbacks have always seen it.
                if (std::find(s.colliders.begin(), s.colliders.end(), b) < std::find(s.colliders.begin(), s.colliders.end(), a))
                    std::swap(a, b);
                int ia = a->GetInstanceID(), ib = b->GetInstanceID();
                // The smaller ID goes first, so colliders 7 and 3 give the key (3, 7) whichever
                // way round they were found.
                auto key = ia < ib ? std::make_pair(ia, ib) : std::make_pair(ib, ia);
                now[key] = {Ref<Collider>(a), Ref<Collider>(b)};
            }
        }
    }
    auto before = std::move(s.overlapping);
    // Stored before the callbacks run, and the loops below walk local maps, so a callback that
    // leads to the reset hook cannot invalidate them.
    s.overlapping = now;
    for (auto& [key, pair] : now) {
        if (!pair.a || !pair.b) continue;
        SendTrigger(pair.a.get(), pair.b.get(), before.count(key) ? 1 : 0);
    }
    for (auto& [key, pair] : before) {
        if (now.count(key)) continue;
        if (pair.a && pair.b) SendTrigger(pair.a.get(), pair.b.get(), 2);
    }
}

// Acts only in frames where button 0 goes down or up. The press is remembered, and OnMouseUp goes
// to the pressed object wherever the pointer is by then; OnMouseUpAsButton follows only if the
// pointer is still over the same collider.
void Physics::StepPointer() {
    auto& s = P();
    bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    if (!down && !up) return;
    Vector3 mp = Input::mousePosition();
    std::optional<Ray> ray;
    bool overUI = false;
    if (tapsIgnoreUI)
        if (EventSystem* es = EventSystem::current()) overUI = es->IsPointerOverGameObject(-1);
    if (overUI) {
        // A press that lands on the interface presses nothing in the world.
        if (down) s.pressed.Reset();
    } else if (s.pointerRay) ray = s.pointerRay(Vector2(mp.x, mp.y));
    else if (Camera* cam = Camera::main()) ray = cam->ScreenPointToRay(mp);  // taps go through the main camera
    Collider* under = nullptr;
    if (ray) {
        RaycastHit hit;
        if (Raycast(*ray, hit)) under = hit.collider;
    }
    if (down) {
        s.pressed = under;
        if (under) Tell(under->gameObject(), [](Behaviour* b) { b->OnMouseDown(); });
    }
    if (up && s.pressed) {
        Collider* pressed = s.pressed.get();
        bool same = pressed == under;
        Tell(pressed->gameObject(), [&](Behaviour* b) {
            b->OnMouseUp();
            if (same) b->OnMouseUpAsButton();
        });
        s.pressed.Reset();
    }
}

}  // namespace engine
