/*
 * Converts points between world, camera, viewport and screen space for one camera, and keeps the
 * list of cameras from which the main one is picked. World points pass through the camera's own
 * frame and the visible half extents to reach the viewport, then through the pixel rectangle to
 * reach the screen; the way back runs the same steps in reverse. Cameras join the list when
 * enabled and leave it when disabled or destroyed, so that the raw pointers in it do not outlive
 * them.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> list;
    return list;
}

Camera* g_current = nullptr;

}  // namespace

LUMORA_REGISTER_AS(engine::Camera, "Camera");

Camera::~Camera() { Unlist(); }

// May run several times, as disabling, destroying and the destructor all call it. It also drops
// the current camera, so that no dangling pointer stays behind.
void Camera::Unlist() {
    if (listed_) {
        auto& l = Cameras();
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
        listed_ = false;
    }
    if (g_current == this) g_current = nullptr;
}

void Camera::InternalEnable() {
    Behaviour::InternalEnable();
    if (!listed_ && enabled()) {
        Cameras().push_back(this);
        listed_ = true;
    }
}

void Camera::InternalDisable() {
    Behaviour::InternalDisable();
    Unlist();
}

void Camera::InternalDestroy() {
    Behaviour::InternalDestroy();
    Unlist();
}

int Camera::targetWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::targetHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

// Both edges are clamped before the size is taken: a rect from -0.25 with width 1 on an 800 pixel
// target gives 0 to 600.
Rect Camera::pixelRect() const {
    float tw = static_cast<float>(targetWidth()), th = static_cast<float>(targetHeight());
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return Rect(x0 * tw, y0 * th, std::max(0.0f, x1 - x0) * tw, std::max(0.0f, y1 - y0) * th);
}

int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(pixelRect().width))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(pixelRect().height))); }

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector3 Camera::WorldToCameraPoint(Vector3 world) const {
    Transform* t = transform();
    return glm::inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::CameraToWorldPoint(Vector3 local) const {
    Transform* t = transform();
    return t->position() + t->rotation() * local;
}

// Divides camera-space x and y by the half extents of the view at that depth. Orthographic with
// size 5 and aspect 2, a local point (5, -2.5) gives 0.5 + 0.25 = 0.75 and 0.5 - 0.25 = 0.25.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 l = WorldToCameraPoint(world);
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
    } else {
        // Points on or behind the eye have no place on the screen; keep the sign of z.
        float z = std::abs(l.z) < 1e-6f ? 1e-6f : l.z;
        halfH = z * std::tan(fieldOfView * 0.5f * math::Deg2Rad);
    }
    halfW = halfH * aspect();
    float vx = halfW != 0 ? 0.5f + 0.5f * l.x / halfW : 0.5f;
    float vy = halfH != 0 ? 0.5f + 0.5f * l.y / halfH : 0.5f;
    return Vector3(vx, vy, l.z);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float halfH = orthographic ? orthographicSize : v.z * std::tan(fieldOfView * 0.5f * math::Deg2Rad);
    float halfW = halfH * aspect();
    Vector3 l((v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, v.z);
    return CameraToWorldPoint(l);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect p = pixelRect();
    return Vector3(p.x + v.x * p.width, p.y + v.y * p.height, v.z);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect p = pixelRect();
    // An empty pixel rectangle gives 0 instead of dividing by zero.
    return Vector3(p.width > 0 ? (s.x - p.x) / p.width : 0, p.height > 0 ? (s.y - p.y) / p.height : 0, s.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// Rays start on the near plane. In perspective they fan out from the eye through that point;
// orthographic ones all run parallel to forward.
Ray Camera::ViewportPointToRay(Vector3 v) const {
    Ray ray;
    Transform* t = transform();
    if (orthographic) {
        ray.origin = ViewportToWorldPoint(Vector3(v.x, v.y, nearClipPlane));
        ray.direction = t->forward();
    } else {
        ray.origin = ViewportToWorldPoint(Vector3(v.x, v.y, nearClipPlane));
        ray.direction = glm::normalize(ray.origin - t->position());
    }
    return ray;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

// Cameras are tried in the order they were listed, so the earliest enabled one wins when several
// carry the tag.
Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (c->CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Cameras())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }
Camera* Camera::current() { return g_current; }
void Camera::SetCurrent(Camera* c) { g_current = c; }

}  // namespace engine
