#pragma once
// A view of the world. Screen coordinates follow the engine convention: pixels of
// Screen::width() x Screen::height() (or of targetTexture), origin bottom-left.
// Viewport coordinates are 0..1 over the camera's rect. The camera looks along its
// transform's forward (+z) with up its transform's up; z of a screen point is the distance
// along forward.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
public:
    ~Camera() override;
    bool orthographic = true;  // 2D game: orthographic unless a prefab says otherwise
    float orthographicSize = 5;  // half the view height in world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0;             // lower draws first
    int cullingMask = -1;        // bit per GameObject layer
    Rect rect{0, 0, 1, 1};       // normalised viewport on the target
    std::shared_ptr<RenderTexture> targetTexture;

    // Width / height of the view; follows the target unless set.
    float aspect() const;
    void SetAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_ = 0; }
    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;  // on the target, origin bottom-left
    // Size of what the camera draws into: the target texture, else the screen.
    int targetWidth() const;
    int targetHeight() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    // World to the camera's own frame (+z forward), and its inverse. Scale is ignored.
    Vector3 WorldToCameraPoint(Vector3 world) const;
    Vector3 CameraToWorldPoint(Vector3 local) const;

    // Enabled cameras on active objects: the first tagged "MainCamera", or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();
    // The camera drawing right now (inside the world pass), else null.
    static Camera* current();
    static void SetCurrent(Camera* c);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("orthographic", orthographic);
        v("orthographicSize", orthographicSize);
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("backgroundColor", backgroundColor);
        v("clearFlags", clearFlags);
        v("depth", depth);
        v("cullingMask", cullingMask);
        v("rect", rect);
        v("targetTexture", targetTexture);
    }

protected:
    void InternalEnable() override;
    void InternalDisable() override;
    void InternalDestroy() override;

private:
    void Unlist();
    float aspect_ = 0;
    bool listed_ = false;
};

}  // namespace engine
