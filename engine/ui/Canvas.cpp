/*
 * Keeps the list of enabled canvases, finds each one's parent and root, fits screen-space roots to
 * the screen or camera, and converts between screen and world points. Sizing has a fixed order:
 * the scaler sets scaleFactor_, then UpdateScreenRect derives the rectangle from it. The per-frame
 * pass does this only for roots whose SizingKey differs from the one stored after their last
 * sizing. Parent and scaler lookups are cached against UIBehaviour::changes(), so a change of
 * hierarchy or enabled state is seen only once that counter moves.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A function-local static is built at first use, so the list exists whatever the order of static
// initialisation. It holds plain pointers, which is why both disabling and destruction take the
// canvas out.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}
int g_enableSerial = 0;
}  // namespace

Canvas::Canvas() = default;

Canvas::~Canvas() { std::erase(Registry(), this); }

void Canvas::InternalAwake() {
    // Sizing works through anchors, pivot and sizeDelta, which a plain Transform lacks; without
    // the swap rectTransform() would be null and UpdateScreenRect would do nothing.
    if (gameObject() && !dynamic_cast<RectTransform*>(gameObject()->transform()))
        gameObject()->ReplaceTransform<RectTransform>();
    Behaviour::InternalAwake();
}

void Canvas::InternalEnable() {
    UIBehaviour::InternalEnable();
    // The search keeps a canvas listed once even if it is enabled again without a disable in
    // between.
    if (!enabled() || std::find(Registry().begin(), Registry().end(), this) != Registry().end()) return;
    UISystem::EnsureInstalled();
    Registry().push_back(this);
    enableSerial_ = ++g_enableSerial;
    if (isRootCanvas()) {
        // The scaler goes first because UpdateScreenRect divides the screen by the factor it sets.
        if (auto* s = GetComponent<CanvasScaler>()) s->Handle();
        UpdateScreenRect();
    }
}

void Canvas::InternalDisable() {
    std::erase(Registry(), this);
    UIBehaviour::InternalDisable();
}

const std::vector<Canvas*>& Canvas::allCanvases() { return Registry(); }

void Canvas::SetScaleFactor(float f) {
    // Written as a negated test so that NaN, which fails every comparison, also falls back to 1.
    // UpdateScreenRect divides by this factor, so it has to stay positive and finite.
    if (!(f > 0) || !std::isfinite(f)) f = 1;
    scaleFactor_ = f;
}

RectTransform* Canvas::rectTransform() const {
    return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

Canvas* Canvas::parentCanvas() const {
    if (!gameObject()) return nullptr;
    // Asked many times a frame; the answer only changes with the UI's shape.
    const std::uint64_t now = UIBehaviour::changes();
    if (parentAt_ == now) return parent_;
    Canvas* found = nullptr;
    // The walk starts at the parent, so a canvas is not its own parent. Disabled canvases are
    // passed over: a canvas whose only ancestor canvas is disabled counts as a root and gets sized
    // as one.
    for (Transform* t = gameObject()->transform()->parent(); t && !found; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->isActiveAndEnabled()) {
                found = cv;
                break;
            }
    parent_ = found;
    parentAt_ = now;
    return found;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

int Canvas::renderOrder() const {
    const Canvas* c = this;
    // Climbs until a canvas overrides sorting or has no parent. With a root of order 5 and a
    // nested canvas of order 9, the nested one gives 5 without overrideSorting and 9 with it.
    while (!c->overrideSorting) {
        Canvas* p = c->parentCanvas();
        if (!p) break;
        c = p;
    }
    return c->sortingOrder;
}

RenderMode Canvas::effectiveRenderMode() const { return rootCanvas()->renderMode; }

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root->worldCamera.get();
        // Only world-space canvases fall back to the main camera; a camera-mode canvas without one
        // yields null and is treated like an overlay.
        case RenderMode::WorldSpace: return root->worldCamera ? root->worldCamera.get() : Camera::main();
    }
    return nullptr;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    if (Camera* cam = eventCamera()) return Vector2(cam->WorldToScreenPoint(world));
    // Without a camera, world units are screen pixels, so dropping z is the whole conversion.
    return Vector2(world);
}

Ray Canvas::ScreenRay(Vector2 screen) const {
    if (Camera* cam = eventCamera()) return cam->ScreenPointToRay(Vector3(screen, 0));
    Ray r;
    // Starts far in front of the z = 0 plane and runs straight along z, so it meets the canvas at
    // the same x and y as the screen point.
    r.origin = Vector3(screen, -10000.0f);
    r.direction = Vector3(0, 0, 1);
    return r;
}

void Canvas::UpdateScreenRect() {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    // A world-space canvas keeps the size and place it was given.
    if (!rt || renderMode == RenderMode::WorldSpace) return;
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    float w = static_cast<float>(cam ? cam->pixelWidth() : Screen::width());
    float h = static_cast<float>(cam ? cam->pixelHeight() : Screen::height());
    float s = scaleFactor_;
    rt->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    rt->SetPivot(Vector2(0.5f, 0.5f));
    // With both anchors on one point, sizeDelta is the size itself: a 1920x1080 screen at factor
    // 1.5 gives 1280x720, and the scale of 1.5 set below makes it cover the screen again.
    rt->SetSizeDelta(Vector2(w / s, h / s));
    Vector3 worldPos(w / 2, h / 2, 0);
    Quaternion worldRot(1, 0, 0, 0);
    float unit = 1;
    if (cam) {
        Transform* ct = cam->transform();
        worldPos = ct->position() + ct->forward() * planeDistance;
        worldRot = ct->rotation();
        // The height in world units that the camera sees at planeDistance. Divided by the pixel
        // height it gives world units per pixel: an orthographic size of 5 over 1000 pixels is 10
        // / 1000 = 0.01.
        float viewHeight = cam->orthographic
                               ? 2 * cam->orthographicSize
                               : 2 * planeDistance * std::tan(cam->fieldOfView * 0.5f * math::Deg2Rad);
        unit = viewHeight / std::max(h, 1.0f);
    }
    Vector3 scale(s * unit, s * unit, s * unit);
    if (Transform* p = rt->parent()) {
        // The parent's scale multiplies the local one, so it is divided out to reach the wanted
        // world scale. An axis the parent scales to zero is left undivided.
        Vector3 ps = p->lossyScale();
        scale = Vector3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                        ps.z != 0 ? scale.z / ps.z : scale.z);
    }
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
    if (rt->rotation() != worldRot) rt->SetRotation(worldRot);
    if (rt->position() != worldPos) {
        rt->SetPosition(worldPos);
        rt->Pull();
    }
}

CanvasScaler* Canvas::scaler() const {
    const std::uint64_t now = UIBehaviour::changes();
    // A missing or disabled scaler is remembered as null too, so the component search is not
    // repeated until the counter moves.
    if (scalerAt_ != now) {
        auto* s = GetComponent<CanvasScaler>();
        scaler_ = s && s->isActiveAndEnabled() ? s : nullptr;
        scalerAt_ = now;
    }
    return scaler_;
}

void Canvas::Size() {
    // Handle can change both values, so the old ones are kept for the comparison after it.
    const float scale = scaleFactor_, ppu = referencePixelsPerUnit;
    if (CanvasScaler* s = scaler()) s->Handle();
    // Text and pictures size themselves by these.
    if (scale != scaleFactor_ || ppu != referencePixelsPerUnit) UIBehaviour::MarkChanged();
    UpdateScreenRect();
}

// Holds the inputs of sizing together with the rectangle it produced, so a later key differs when
// an input changed and also when other code moved or resized the rectangle. An input newly read by
// Handle or UpdateScreenRect must be added here, or its changes go unnoticed.
Canvas::SizingKey Canvas::CurrentSizingKey() const {
    SizingKey k;
    k.screenW = Screen::width();
    k.screenH = Screen::height();
    k.dpi = Screen::dpi();
    k.mode = renderMode;
    k.planeDistance = planeDistance;
    if (const Camera* cam = worldCamera.get()) {
        k.camera = cam;
        k.cameraW = cam->pixelWidth();
        k.cameraH = cam->pixelHeight();
        k.orthographic = cam->orthographic;
        k.orthographicSize = cam->orthographicSize;
        k.fieldOfView = cam->fieldOfView;
        // The camera's pose places the canvas only in this mode; recording it for the others would
        // resize them whenever the camera moves.
        if (renderMode == RenderMode::ScreenSpaceCamera) {
            k.cameraPosition = cam->transform()->position();
            k.cameraRotation = cam->transform()->rotation();
        }
    }
    if (CanvasScaler* s = scaler()) {
        k.scaler = true;
        k.scaleMode = static_cast<int>(s->uiScaleMode);
        k.matchMode = static_cast<int>(s->screenMatchMode);
        k.referenceResolution = s->referenceResolution;
        k.match = s->matchWidthOrHeight;
        k.constantFactor = s->scaleFactor;
        k.referencePixelsPerUnit = s->referencePixelsPerUnit;
        k.physicalUnitDpi = s->physicalUnitDpi;
    }
    if (RectTransform* rt = rectTransform()) {
        if (Transform* p = rt->parent()) k.parentScale = p->lossyScale();
        k.anchorMin = rt->anchorMin();
        k.anchorMax = rt->anchorMax();
        k.pivot = rt->pivot();
        k.sizeDelta = rt->sizeDelta();
        k.localPosition = rt->localPosition();
        k.localScale = rt->localScale();
        k.localRotation = rt->localRotation();
    }
    return k;
}

void Canvas::ForceUpdateCanvases() {
    // Walks a copy, so the loop stays valid even if the registry changes meanwhile.
    auto canvases = Registry();
    for (Canvas* c : canvases) {
        if (!c->isRootCanvas()) continue;
        c->Size();
        // Taken after Size because the key includes the rectangle just written; an earlier key
        // would look changed at the next check.
        c->sized_ = c->CurrentSizingKey();
        c->sizedOnce_ = true;
    }
}

void Canvas::UpdateChangedCanvases() {
    // Sizing a canvas never adds or removes one, so the registry is walked in place.
    for (Canvas* c : Registry()) {
        if (!c->isRootCanvas()) continue;
        SizingKey now = c->CurrentSizingKey();
        // A canvas never sized before goes on regardless of its key, since sized_ then holds only
        // defaults.
        if (c->sizedOnce_ && now == c->sized_) continue;
        c->Size();
        c->sized_ = c->CurrentSizingKey();
        c->sizedOnce_ = true;
    }
}

namespace ui {
bool ScreenPointToLocalPoint(const RectTransform* rt, const Canvas* root, Vector2 screen, Vector2& local) {
    if (!rt) return false;
    Ray ray;
    if (root) ray = root->ScreenRay(screen);
    else {
        ray.origin = Vector3(screen, -10000.0f);
        ray.direction = Vector3(0, 0, 1);
    }
    Matrix4x4 toLocal;
    if (!rt->TryWorldToLocal(toLocal)) return false;  // squashed flat: no point is inside
    // The fourth component is 1 for the origin, so translation applies to the point, and 0 for the
    // direction, which must only turn and scale.
    Vector3 o = Vector3(toLocal * Vector4(ray.origin, 1));
    Vector3 d = Vector3(toLocal * Vector4(ray.direction, 0));
    // The rectangle lies in its local z = 0 plane.
    if (std::abs(d.z) < 1e-9f) return false;
    // Solves o.z + d.z * t = 0: an origin at z = -10000 with direction 1 gives t = 10000.
    float t = -o.z / d.z;
    Vector3 p = o + d * t;
    local = Vector2(p.x, p.y);
    return true;
}
}  // namespace ui

LUMORA_REGISTER_AS(engine::Canvas, "Canvas");

}  // namespace engine
