#pragma once
// Lets pointer events reach the graphics of its canvas (and of canvases nested in it).
// A canvas without one is seen but never touched.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class GraphicRaycaster : public UIBehaviour {
public:
    unsigned uiFlags() const override { return kRaycaster; }
    bool ignoreReversedGraphics = true;

    template <class V>
    void Fields(V& v) {
        UIBehaviour::Fields(v);
        v("ignoreReversedGraphics", ignoreReversedGraphics);
    }
};

}  // namespace engine
