/*
 * Works out how many pixels one canvas unit covers and hands that factor to the root canvas on the
 * same object. Handle only stores the factor; the canvas's UpdateScreenRect has to run after it to
 * resize the rectangle. Enabling, disabling and destruction mark the UI as changed, because the
 * canvas caches its scaler.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

float CanvasScaler::ComputeScale(Vector2 screen) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize: return scaleFactor;
        case ScaleMode::ConstantPhysicalSize: return Screen::dpi() / std::max(physicalUnitDpi, 1.0f);
        case ScaleMode::ScaleWithScreenSize: break;
    }
    // Sizes below 1 are raised to 1, which keeps the divisions and logarithms below finite.
    Vector2 ref(std::max(referenceResolution.x, 1.0f), std::max(referenceResolution.y, 1.0f));
    screen = glm::max(screen, Vector2(1, 1));
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending in log space makes 0.5 treat doubling width and halving height alike.
            float lw = std::log2(screen.x / ref.x);
            float lh = std::log2(screen.y / ref.y);
            float m = math::Clamp01(matchWidthOrHeight);
            // A 2000x1000 screen against a 1000x1000 reference has logs 1 and 0; a match of 0.5
            // gives 2^0.5, about 1.41, between the width's 2 and the height's 1.
            return std::pow(2.0f, lw + (lh - lw) * m);
        }
        // The smaller ratio leaves the canvas at least as large as the reference on both axes, the
        // larger one at most as large. In the same example Expand gives 1 and a 2000x1000 canvas,
        // Shrink gives 2 and 1000x500.
        case ScreenMatchMode::Expand: return std::min(screen.x / ref.x, screen.y / ref.y);
        case ScreenMatchMode::Shrink: return std::max(screen.x / ref.x, screen.y / ref.y);
    }
    return 1;
}

void CanvasScaler::Handle() {
    auto* canvas = GetComponent<Canvas>();
    // A nested canvas follows its root's scale, so a scaler on one does nothing.
    if (!canvas || !canvas->isRootCanvas()) return;
    if (canvas->renderMode == RenderMode::WorldSpace) return;
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // The same pixel size UpdateScreenRect uses, so the factor and the rectangle agree when the
    // camera covers only part of the screen.
    if (canvas->renderMode == RenderMode::ScreenSpaceCamera && canvas->worldCamera)
        screen = Vector2(static_cast<float>(canvas->worldCamera->pixelWidth()),
                         static_cast<float>(canvas->worldCamera->pixelHeight()));
    canvas->SetScaleFactor(ComputeScale(screen));
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
}

// The canvas caches a plain pointer to its scaler; the mark makes it search again instead of using
// this one.
CanvasScaler::~CanvasScaler() { UIBehaviour::MarkChanged(); }

void CanvasScaler::InternalEnable() {
    Behaviour::InternalEnable();
    UIBehaviour::MarkChanged();  // its canvas looks for it again
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled()) {
        Handle();
        canvas->UpdateScreenRect();
    }
}

void CanvasScaler::InternalDisable() {
    Behaviour::InternalDisable();
    UIBehaviour::MarkChanged();
    if (auto* canvas = GetComponent<Canvas>()) {
        // A canvas without a scaler has factor 1, which makes its rectangle the screen in pixels.
        canvas->SetScaleFactor(1);
        if (canvas->isActiveAndEnabled()) canvas->UpdateScreenRect();
    }
}

LUMORA_REGISTER_AS(engine::CanvasScaler, "CanvasScaler");

}  // namespace engine
