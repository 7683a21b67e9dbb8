/*
 * Caches the renderers found through THelper and stamps one layer name and order on them, leaving
 * out those in FixLayerList.
 */
#include "game/framework/util/SortingLayer.h"

#include "game/framework/util/THelper.h"

#include <algorithm>

LUMORA_REGISTER(SortingLayer);

void SortingLayer::GetAllRenderer() {
    allRenderer.clear();
    for (engine::Renderer* r : THelper::GetAllComponents<engine::Renderer>(this)) allRenderer.emplace_back(r);
}

void SortingLayer::ApplyToAllChildren() {
    // Only an empty cache is filled here; renderers added later need another GetAllRenderer call.
    if (allRenderer.empty()) GetAllRenderer();
    for (auto& ref : allRenderer) {
        engine::Renderer* r = ref.get();
        if (!r) continue;
        bool fixed = std::any_of(FixLayerList.begin(), FixLayerList.end(), [r](auto& f) { return f.get() == r; });
        if (fixed) continue;
        r->sortingLayerName = SortingLayerName;
        r->sortingOrder = SortingLayerOrder;
    }
}
