/*
 * Turns a camera into a matrix that goes straight to target pixels, and keeps the process-wide
 * list of enabled renderers. InternalEnable() adds a renderer; InternalDisable(),
 * InternalDestroy() and the destructor take it out through Unlist(), which matters because the
 * list holds raw pointers. Materials stay shared until material() gives a renderer its own copy.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::vector<Renderer*>& List() {
    static std::vector<Renderer*> l;
    return l;
}

uint64_t g_sequence = 0;

}  // namespace

CameraView CameraView::For(const Camera& cam) {
    CameraView v;
    v.camera = &cam;
    v.orthographic = cam.orthographic;
    v.nearClip = cam.nearClipPlane;
    v.farClip = cam.farClipPlane;
    Transform* t = cam.transform();
    v.cameraPosition = t->position();
    Quaternion rot = t->rotation();
    v.cameraForward = rot * Vector3(0, 0, 1);

    float th = static_cast<float>(cam.targetHeight());
    Rect p = cam.pixelRect();  // origin bottom-left
    // Flips to a top-left origin: in a target 600 high, a rect with y 0 and height 300 gets its
    // top at 600 - 300 = 300.
    v.viewport = Rect(p.x, th - p.yMax(), p.width, p.height);

    // View: the camera's own frame, +z forward.
    Matrix4x4 view = glm::mat4_cast(glm::conjugate(rot)) * glm::translate(Matrix4x4(1), -v.cameraPosition);
    float cx = p.x + p.width * 0.5f;
    float cyTop = th - (p.y + p.height * 0.5f);
    Matrix4x4 proj(0);  // proj[column][row]
    if (cam.orthographic) {
        float halfH = std::max(cam.orthographicSize, 1e-6f);
        float halfW = halfH * cam.aspect();
        proj[0][0] = p.width / (2 * halfW);
        proj[3][0] = cx;
        // Negative because target rows count downwards. With height 600 and orthographicSize 5 the
        // scale is 600 / 10 = 60, so a point one unit above the centre lands 60 pixels higher.
        proj[1][1] = -p.height / (2 * halfH);
        proj[3][1] = cyTop;
        proj[2][2] = 1;
        proj[3][3] = 1;
        v.focal = p.height / (2 * halfH);
    } else {
        float tanH = std::tan(cam.fieldOfView * 0.5f * math::Deg2Rad);
        proj[0][0] = p.width / (2 * tanH * cam.aspect());
        // The centre is multiplied by depth here and divided by it again in Project(), where w is
        // the depth.
        proj[2][0] = cx;
        proj[1][1] = -p.height / (2 * tanH);
        proj[2][1] = cyTop;
        proj[2][2] = 1;
        proj[2][3] = 1;
        v.focal = p.height / (2 * tanH);
    }
    v.worldToClip = proj * view;
    return v;
}

bool CameraView::Project(const Matrix4x4& mvp, Vector3 local, Vector2& out, float* depth) const {
    Vector4 c = mvp * Vector4(local, 1.0f);
    if (orthographic) {
        out = Vector2(c.x, c.y);
        if (depth) *depth = c.z;
        return true;
    }
    // Points nearer than the near plane are turned down before the division, and out and depth
    // stay untouched. The far plane is not tested here.
    if (c.w < nearClip) return false;
    out = Vector2(c.x / c.w, c.y / c.w);
    if (depth) *depth = c.w;
    return true;
}

float CameraView::PixelsPerUnit(float depth) const {
    if (orthographic) return focal;
    return depth > 1e-6f ? focal / depth : 0.0f;
}

Renderer::~Renderer() { Unlist(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
    else sharedMaterials[0] = std::move(m);
    // The new material counts as shared, so the next material() call copies it instead of handing
    // out the original for changes.
    instanced_ = false;
}

Material* Renderer::material() {
    if (sharedMaterials.empty()) sharedMaterials.push_back(nullptr);
    if (!instanced_) {
        auto& m = sharedMaterials[0];
        auto copy = m ? std::make_shared<Material>(*m) : std::make_shared<Material>("Sprites/Default");
        if (m) copy->name = m->name + " (Instance)";
        m = copy;
        instanced_ = true;
    }
    return sharedMaterials[0].get();
}

int Renderer::sortingLayerID() const { return SortingLayer::NameToID(sortingLayerName); }

void Renderer::SetSortingLayerID(int id) {
    std::string n = SortingLayer::IDToName(id);
    sortingLayerName = n.empty() ? "Default" : n;
}

int Renderer::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingLayerName); }

Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3(0)); }

// The previous frame counts too: marked on frame 41, a renderer is visible on 41 and 42 but not on
// 43. The initial -1 means never marked.
bool Renderer::isVisible() const { return visibleFrame_ >= 0 && visibleFrame_ >= Time::frameCount() - 1; }

void Renderer::MarkVisible() { visibleFrame_ = Time::frameCount(); }

const std::vector<Renderer*>& Renderer::all() { return List(); }

void Renderer::InternalEnable() {
    Behaviour::InternalEnable();
    if (!listed_ && enabled()) {
        // Given once and kept through later disabling and enabling, though the renderer then
        // rejoins at the end of the list.
        if (sequence_ == 0) sequence_ = ++g_sequence;
        List().push_back(this);
        listed_ = true;
    }
}

void Renderer::InternalDisable() {
    Behaviour::InternalDisable();
    Unlist();
}

void Renderer::InternalDestroy() {
    Behaviour::InternalDestroy();
    Unlist();
}

void Renderer::Unlist() {
    if (!listed_) return;
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    listed_ = false;
}

}  // namespace engine
