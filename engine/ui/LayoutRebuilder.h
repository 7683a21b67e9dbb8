#pragma once
// Runs the layout controllers (layout groups, content size fitters). The UI system lays out
// what changed each frame before drawing; code that needs sizes at once calls
// ForceRebuildLayoutImmediate on the rectangle whose subtree changed.
#include "engine/ui/RectTransform.h"

namespace engine {

class UIBehaviour;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // Lays the UI out again on the next pass.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Lays out every subtree that holds an enabled controller and changed since its last
    // layout (rectangles, objects shown or hidden, texts, sprites, layout settings).
    static void RebuildAll();
    // Forgets what the last layouts read (the engine's shutdown).
    static void ResetCache();

    // Controllers register while enabled.
    static void Register(UIBehaviour* controller);
    static void Unregister(UIBehaviour* controller);
};

}  // namespace engine
