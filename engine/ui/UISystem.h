#pragma once
// The UI's part of the frame: canvases are sized and laid out after the animation phase,
// drawn in the canvas pass (Graphics pass order 1000), and hit-tested for pointer events.
//
// Drawing order: world-space canvases, then screen-space camera canvases, then overlay
// canvases, each group by sortingOrder (higher on top); inside a canvas, the hierarchy
// order (later siblings on top). Pointer hits go to the front-most raycast target.
#include "engine/math/Math.h"
#include "engine/ui/EventInterfaces.h"

#include <vector>

namespace engine {

class Canvas;
class Camera;
class Graphic;
class Shadow;

struct UIDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas drawn (a root, or a nested one with its own sorting)
    Canvas* root = nullptr;    // its root: the screen mapping
    Camera* camera = nullptr;
    int depth = 0;
    float alpha = 1;
    float pixelScale = 1;
    bool visible = true;      // false: a mask graphic that is not shown
    bool raycastable = false; // raycast target, canvas groups block, a raycaster sees it
    bool interactable = true; // canvas groups
    bool hasClip = false;
    Rect clip;                // Graphics pixels (origin top-left)
    int effectBegin = 0, effectEnd = 0;  // into effects()
};

class UISystem {
public:
    // Hooks the UI into the frame loop (once per process; canvases call it when enabled).
    static void EnsureInstalled();

    // Everything the canvases draw this moment, back to front.
    static const std::vector<UIDrawItem>& Collect();
    static const std::vector<Shadow*>& effects();
    // Hits under a screen point (origin bottom-left), front first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    // Draws the canvases now (the canvas pass does this each frame that draws).
    static void Draw();
    // Sizing and layout of the canvases where something changed (the frame loop runs it
    // after the animation phase, after the controls' frame step).
    static void UpdateCanvases();
};

}  // namespace engine
