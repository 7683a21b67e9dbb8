#pragma once
// Runs the layout controllers (layout groups, content size fitters). The UI system lays out
// every frame before drawing; code that needs sizes at once calls
// ForceRebuildLayoutImmediate on the rectangle whose subtree changed.
#include "engine/ui/RectTransform.h"

namespace engine {

class UIBehaviour;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    static void MarkLayoutForRebuild(RectTransform*) {}
    // Lays out every subtree that holds an enabled controller.
    static void RebuildAll();

    // Controllers register while enabled.
    static void Register(UIBehaviour* controller);
    static void Unregister(UIBehaviour* controller);
};

}  // namespace engine
