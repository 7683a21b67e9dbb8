#pragma once
// One corner of a hand-built mask mesh; its alpha becomes the corner's texture coordinate.
#include "engine/core/Component.h"

class MapMaskObj : public engine::Behaviour {
public:
    float Alpha = 1;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("Alpha", Alpha);
    }
};
