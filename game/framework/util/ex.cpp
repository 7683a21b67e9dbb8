/*
 * Copies sorting layer and order between a sprite renderer and a LayerData; a null renderer is
 * skipped, or read as default data.
 */
#include "game/framework/util/ex.h"

#include "engine/render/SpriteRenderer.h"

void ex::ChangeLayer(engine::SpriteRenderer* sr, const LayerData& data) {
    if (!sr) return;
    sr->sortingLayerName = data.SortingLayerName;
    sr->sortingOrder = data.SortingOrder;
}

LayerData ex::GetLayerData(engine::SpriteRenderer* sr) {
    if (!sr) return {};
    return LayerData(sr->sortingLayerName, sr->sortingOrder);
}
