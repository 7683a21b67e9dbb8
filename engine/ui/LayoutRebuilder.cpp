#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIBehaviour.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

std::vector<UIBehaviour*>& Controllers() {
    static std::vector<UIBehaviour*> c;
    return c;
}

bool Enabled(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->enabled();
}

bool HasLayoutGroup(Transform* t) {
    for (auto& c : t->gameObject()->components())
        if (dynamic_cast<ILayoutGroup*>(c.get()) && Enabled(c.get())) return true;
    return false;
}

void Collect(RectTransform* rt, std::vector<RectTransform*>& out) {
    out.push_back(rt);
    for (Transform* t : rt->children()) {
        auto* r = dynamic_cast<RectTransform*>(t);
        if (r && r->gameObject()->activeSelf()) Collect(r, out);
    }
}

template <class F>
void ForElements(RectTransform* rt, F&& f) {
    for (auto& c : rt->gameObject()->components())
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get()); e && Enabled(c.get())) f(e);
}

// Fitters size their own object before its group places the children in it.
void RunControllers(RectTransform* rt, int axis) {
    auto& comps = rt->gameObject()->components();
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!Enabled(c)) continue;
            ILayoutController* ctl = pass == 0 ? static_cast<ILayoutController*>(dynamic_cast<ILayoutSelfController*>(c))
                                               : static_cast<ILayoutController*>(dynamic_cast<ILayoutGroup*>(c));
            if (!ctl) continue;
            if (axis == 0) ctl->SetLayoutHorizontal();
            else ctl->SetLayoutVertical();
        }
}

void Rebuild(RectTransform* root) {
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    std::vector<RectTransform*> nodes;
    Collect(root, nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        ForElements(*it, [](ILayoutElement* e) { e->CalculateLayoutInputHorizontal(); });
    for (RectTransform* rt : nodes) RunControllers(rt, 0);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        ForElements(*it, [](ILayoutElement* e) { e->CalculateLayoutInputVertical(); });
    for (RectTransform* rt : nodes) RunControllers(rt, 1);
}

// What one layout root's last rebuild read: its objects with their children and whether
// each was active, and the keys of its elements and controllers. While the UI has not
// changed shape (UIBehaviour::changes()) and these still hold, a rebuild would give the
// same rectangles, so it is skipped.
struct RootState {
    RectTransform* root = nullptr;
    bool built = false;
    struct Node {
        RectTransform* rt;
        std::vector<Transform*> children;
        std::vector<char> active;
    };
    std::vector<Node> nodes;
    std::vector<std::pair<ILayoutElement*, std::size_t>> elements;
    std::vector<std::pair<ILayoutController*, std::size_t>> controllers;

    void Take() {
        nodes.clear();
        elements.clear();
        controllers.clear();
        built = true;
        if (!root->gameObject()->activeInHierarchy()) return;
        std::vector<RectTransform*> rts;
        Collect(root, rts);
        for (RectTransform* rt : rts) {
            Node n{rt, rt->children(), {}};
            for (Transform* c : n.children) n.active.push_back(c->gameObject()->activeSelf() ? 1 : 0);
            nodes.push_back(std::move(n));
            for (auto& c : rt->gameObject()->components()) {
                if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) elements.emplace_back(e, Key(e));
                if (auto* ctl = dynamic_cast<ILayoutController*>(c.get())) controllers.emplace_back(ctl, Key(ctl));
            }
        }
    }
    // Parents are checked before their children, so an object that was taken away is
    // noticed before it is read.
    bool Holds() const {
        if (!root->gameObject()->activeInHierarchy()) return nodes.empty();
        if (nodes.empty()) return false;
        for (const Node& n : nodes) {
            if (n.rt->children() != n.children) return false;
            for (size_t i = 0; i < n.children.size(); ++i)
                if ((n.children[i]->gameObject()->activeSelf() ? 1 : 0) != n.active[i]) return false;
        }
        for (auto& [e, k] : elements)
            if (Key(e) != k) return false;
        for (auto& [c, k] : controllers)
            if (Key(c) != k) return false;
        return true;
    }
    // Enabling or disabling one changes the UI's shape, so only the values count here.
    static std::size_t Key(ILayoutElement* e) { return e->layoutKey(); }
    static std::size_t Key(ILayoutController* c) { return c->controllerKey(); }
};

struct Roots {
    std::vector<RootState> states;
    std::uint64_t listedAt = 0;  // UIBehaviour::changes() when the roots were found
};

Roots& R() {
    static Roots r;
    return r;
}

// The outermost rectangles holding an enabled controller (a group's parents that are
// groups themselves lay it out).
std::vector<RectTransform*> FindRoots() {
    std::vector<RectTransform*> roots;
    for (UIBehaviour* c : Controllers()) {
        if (!c->isActiveAndEnabled()) continue;
        auto* rt = dynamic_cast<RectTransform*>(c->transform());
        if (!rt) continue;
        RectTransform* root = rt;
        for (auto* p = root->parentRectTransform(); p && HasLayoutGroup(p); p = p->parentRectTransform()) root = p;
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    std::vector<RectTransform*> outer;
    for (RectTransform* r : roots)
        if (!std::any_of(roots.begin(), roots.end(), [&](RectTransform* o) { return o != r && r->IsChildOf(o); }))
            outer.push_back(r);
    return outer;
}

}  // namespace

void LayoutRebuilder::Register(UIBehaviour* c) {
    auto& l = Controllers();
    if (std::find(l.begin(), l.end(), c) == l.end()) l.push_back(c);
}

void LayoutRebuilder::Unregister(UIBehaviour* c) { std::erase(Controllers(), c); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) { Rebuild(layoutRoot); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform*) { UIBehaviour::MarkChanged(); }

void LayoutRebuilder::RebuildAll() {
    Roots& r = R();
    if (Controllers().empty()) {
        r.states.clear();
        return;
    }
    const std::uint64_t before = UIBehaviour::changes();
    const bool reshaped = before != r.listedAt;
    if (reshaped) {
        // Keep what is known of roots that are still roots; the shape changed, so each of
        // them is built again below all the same.
        std::vector<RootState> next;
        for (RectTransform* root : FindRoots()) {
            auto it = std::find_if(r.states.begin(), r.states.end(), [&](const RootState& s) { return s.root == root; });
            if (it != r.states.end()) {
                next.push_back(std::move(*it));
            } else {
                next.emplace_back();
                next.back().root = root;
            }
        }
        r.states = std::move(next);
    }
    for (RootState& s : r.states) {
        if (!reshaped && s.built && s.Holds()) continue;
        Rebuild(s.root);
        s.Take();
    }
    // What the rebuilds changed is their own result; it asks for no further rebuild.
    r.listedAt = UIBehaviour::changes();
}

void LayoutRebuilder::ResetCache() { R() = Roots{}; }

LUMORA_REGISTER_AS(engine::LayoutElement, "LayoutElement");

}  // namespace engine
