/*
 * Combines the enabled groups on an object and its ancestors into one state: alphas multiply, so
 * 0.5 under 0.5 gives 0.25, while a single false flag turns interaction or raycasts off for
 * everything below.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

GroupState GroupState::Of(const GameObject* go) {
    GroupState s;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->gameObject()->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            // The walk ends only after this object's components are done, so the ignoring group
            // and any others beside it still count.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return s;
}

LUMORA_REGISTER_AS(engine::CanvasGroup, "CanvasGroup");
LUMORA_REGISTER_AS(engine::GraphicRaycaster, "GraphicRaycaster");

}  // namespace engine
