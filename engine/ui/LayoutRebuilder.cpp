#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIBehaviour.h"

#include <algorithm>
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

}  // namespace

void LayoutRebuilder::Register(UIBehaviour* c) {
    auto& l = Controllers();
    if (std::find(l.begin(), l.end(), c) == l.end()) l.push_back(c);
}

void LayoutRebuilder::Unregister(UIBehaviour* c) { std::erase(Controllers(), c); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) { Rebuild(layoutRoot); }

void LayoutRebuilder::RebuildAll() {
    auto& l = Controllers();
    if (l.empty()) return;
    std::vector<RectTransform*> roots;
    for (UIBehaviour* c : l) {
        if (!c->isActiveAndEnabled()) continue;
        auto* rt = dynamic_cast<RectTransform*>(c->transform());
        if (!rt) continue;
        RectTransform* root = rt;
        for (auto* p = root->parentRectTransform(); p && HasLayoutGroup(p); p = p->parentRectTransform()) root = p;
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    for (RectTransform* r : roots) {
        bool inner = std::any_of(roots.begin(), roots.end(), [&](RectTransform* o) { return o != r && r->IsChildOf(o); });
        if (!inner) Rebuild(r);
    }
}

LUMORA_REGISTER_AS(engine::LayoutElement, "LayoutElement");

}  // namespace engine
