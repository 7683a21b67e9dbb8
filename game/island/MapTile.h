#pragma once
// The depth of one ground tile: a higher layer lies a little lower, so it is drawn under
// the tiles of lower layers that share its sorting order.
#include "engine/core/Component.h"

class MapTile : public engine::Behaviour {
public:
    int MapTileLayer = 20;

    static constexpr float LAYER_DEPTH = 0.03f;
    void SetLayer(int layer);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("MapTileLayer", MapTileLayer);
    }
};
