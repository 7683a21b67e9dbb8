#pragma once
// Draws a copy of its object's graphic behind it in effectColor: once offset by
// effectDistance (Shadow), or four times around it (Outline).
#include "engine/ui/UIBehaviour.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {

class Shadow : public UIBehaviour {
public:
    unsigned uiFlags() const override { return kMeshEffect; }
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    // Offsets (canvas units) of the copies, drawn in this order.
    virtual std::vector<Vector2> Offsets() const { return {effectDistance}; }

    template <class V>
    void Fields(V& v) {
        UIBehaviour::Fields(v);
        v("effectColor", effectColor);
        v("effectDistance", effectDistance);
        v("useGraphicAlpha", useGraphicAlpha);
    }
};

class Outline : public Shadow {
public:
    std::vector<Vector2> Offsets() const override {
        Vector2 d = effectDistance;
        return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    }
};

}  // namespace engine
