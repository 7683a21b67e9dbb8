#pragma once
// Fades, disables or makes click-through a whole UI subtree. Groups multiply down the
// hierarchy unless one ignores its parents.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour {
public:
    unsigned uiFlags() const override { return kCanvasGroup; }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    template <class V>
    void Fields(V& v) {
        UIBehaviour::Fields(v);
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
    }
};

// What the groups above an object add up to.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // From the object itself up to (not past) its canvas's root.
    static GroupState Of(const class GameObject* go);
};

}  // namespace engine
