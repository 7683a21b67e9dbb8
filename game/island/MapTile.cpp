/*
 * Derives a tile's height from its layer number.
 */
#include "game/island/MapTile.h"

#include "engine/core/Transform.h"

LUMORA_REGISTER(MapTile);

void MapTile::SetLayer(int layer) {
    MapTileLayer = layer;
    engine::Vector3 p = transform()->position();
    // Layer 20 gives 20 × 0.03, so y becomes -0.6.
    p.y = -static_cast<float>(layer) * LAYER_DEPTH;
    transform()->SetPosition(p);
}
