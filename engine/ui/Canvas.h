#pragma once
// The root of a UI tree: where it is drawn (over the screen, in front of a camera, or in the
// world) and in which order against other canvases.
//
// A screen-space canvas's rectangle covers the screen: its size is the screen divided by
// scaleFactor and its scale is scaleFactor, so a screen-space overlay canvas's world space
// is the screen in pixels (origin bottom-left). A canvas under another canvas draws inside
// it, unless overrideSorting gives it a place of its own among the canvases.
#include "engine/ui/UIBehaviour.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

class Camera;
class CanvasScaler;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public UIBehaviour {
public:
    Canvas();
    unsigned uiFlags() const override { return kCanvas; }
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // screen-space camera and world-space canvases
    float planeDistance = 100;
    int sortingOrder = 0;
    bool overrideSorting = false;
    bool pixelPerfect = false;

    // Set by the CanvasScaler (1 without one); screen-space canvases only.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f);
    float referencePixelsPerUnit = 100;

    RectTransform* rectTransform() const;
    // The outermost canvas above (or this one).
    Canvas* rootCanvas() const;
    bool isRootCanvas() const;
    // Where a nested canvas without overrideSorting draws: the nearest canvas above.
    Canvas* parentCanvas() const;
    // The canvas whose sortingOrder places this one.
    int renderOrder() const;
    // Effective mode (nested canvases follow their root).
    RenderMode effectiveRenderMode() const;
    // The camera used to see this canvas: null for overlay (and camera mode without one).
    Camera* eventCamera() const;

    // Screen pixels (origin bottom-left) of a world point on this canvas.
    Vector2 WorldToScreen(Vector3 world) const;
    // The ray a screen point casts into this canvas's space.
    Ray ScreenRay(Vector2 screen) const;

    // Sizes the rectangle of a screen-space root canvas to the screen.
    void UpdateScreenRect();

    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& allCanvases();
    // Applies scalers and screen rectangles of every root canvas.
    static void ForceUpdateCanvases();
    // The same, for the root canvases whose screen, camera, scaler or rectangle changed
    // since they were last sized (the UI system's per-frame step).
    static void UpdateChangedCanvases();

    template <class V>
    void Fields(V& v) {
        UIBehaviour::Fields(v);
        v("renderMode", renderMode);
        v("worldCamera", worldCamera);
        v("planeDistance", planeDistance);
        v("sortingOrder", sortingOrder);
        v("overrideSorting", overrideSorting);
        v("pixelPerfect", pixelPerfect);
        v("referencePixelsPerUnit", referencePixelsPerUnit);
    }

protected:
    void InternalAwake() override;
    void InternalEnable() override;
    void InternalDisable() override;

private:
    // Everything a root canvas's sizing reads, and the rectangle it left.
    struct SizingKey {
        int screenW = 0, screenH = 0;
        float dpi = 0;
        RenderMode mode = RenderMode::ScreenSpaceOverlay;
        const Camera* camera = nullptr;
        int cameraW = 0, cameraH = 0;
        bool orthographic = false;
        float orthographicSize = 0, fieldOfView = 0, planeDistance = 0;
        Vector3 cameraPosition{0};
        Quaternion cameraRotation{1, 0, 0, 0};
        bool scaler = false;
        int scaleMode = 0, matchMode = 0;
        Vector2 referenceResolution{0};
        float match = 0, constantFactor = 0, referencePixelsPerUnit = 0, physicalUnitDpi = 0;
        Vector3 parentScale{1};
        Vector2 anchorMin{0}, anchorMax{0}, pivot{0}, sizeDelta{0};
        Vector3 localPosition{0}, localScale{0};
        Quaternion localRotation{1, 0, 0, 0};
        bool operator==(const SizingKey&) const = default;
    };
    SizingKey CurrentSizingKey() const;
    void Size();
    // The enabled scaler on this object, as of UIBehaviour::changes() == scalerAt_.
    CanvasScaler* scaler() const;

    float scaleFactor_ = 1;
    int enableSerial_ = 0;
    // The canvas above, as of UIBehaviour::changes() == parentAt_.
    mutable Canvas* parent_ = nullptr;
    mutable std::uint64_t parentAt_ = 0;
    mutable CanvasScaler* scaler_ = nullptr;
    mutable std::uint64_t scalerAt_ = 0;
    SizingKey sized_;
    bool sizedOnce_ = false;
    friend struct CanvasOrder;
    friend class UISystem;
};

namespace ui {
// Local point of rt's plane under a screen point, seen through root (null: overlay).
bool ScreenPointToLocalPoint(const RectTransform* rt, const Canvas* root, Vector2 screen, Vector2& local);
}  // namespace ui

}  // namespace engine
