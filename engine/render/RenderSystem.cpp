/*
 * Connects rendering to the engine's frame and draws the scene once per camera. Install registers
 * the particle step, the render phase and the "World" pass, which leads to DrawWorld and from
 * there to DrawCamera. Each camera gathers the renderers it can see, draws the ones that write the
 * stencil first and then the rest in sorted order. Pushes of target and clip are matched by pops
 * before a camera is done, so the next one starts from the same state.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldMatrices.h"

#include <algorithm>

namespace engine {
namespace {

// Sort keys are copied once per camera, so comparing does not go back to the renderers.
struct Item {
    Renderer* renderer;
    int layer;
    int order;
    float depth;
    uint64_t seq;
};

bool WritesStencil(const Renderer* r) {
    auto m = r->sharedMaterial();
    return m && m->shaderKind() == ShaderKind::StencilWrite;
}

}  // namespace

void RenderSystem::Install() {
    // Systems, passes and hooks would be added twice by a second call, so only the first one
    // counts.
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddSystem(FramePhase::Animation, [] { ParticleSystem::StepAll(); }, 100);
    Engine::AddSystem(FramePhase::Render, [] {
        // When no drawing is wanted, cameras and renderers are not visited at all.
        if (!Graphics::wanted()) return;
        Graphics::BeginFrame();
        Graphics::RunPasses();
    });
    Graphics::AddPass(0, "World", [] { DrawWorld(); });
    Engine::AddResetHook([] {
        Graphics::SetRecording(false);
        Graphics::BeginFrame();
        Camera::SetCurrent(nullptr);
        SortingLayer::ResetToDefaults();
    });
}

void RenderSystem::OnEngineStart() {
    // Without an array under this key the layers stay as they are; entries that are not strings
    // are skipped.
    if (const auto* j = Settings::Find("render.sortingLayers"); j && j->is_array()) {
        std::vector<std::string> names;
        for (auto& e : *j)
            if (e.is_string()) names.push_back(e.get<std::string>());
        SortingLayer::SetLayers(names);
    }
}

void RenderSystem::DrawWorld() {
    auto cams = Camera::allCameras();
    // Cameras with a higher depth draw later, over the others; the stable sort keeps equal ones in
    // their listed order.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Begin and End enclose the whole camera loop, and the matrix lookups in the draws happen
    // between them.
    WorldMatrices::Begin();
    for (Camera* c : cams) DrawCamera(*c);
    WorldMatrices::End();
    Camera::SetCurrent(nullptr);
}

void RenderSystem::DrawCamera(Camera& cam) {
    Camera::SetCurrent(&cam);
    RenderTexture* rt = cam.targetTexture.get();
    if (rt) Graphics::PushRenderTarget(rt);
    CameraView view = CameraView::For(cam);
    if (view.viewport.width <= 0 || view.viewport.height <= 0) {
        // The target was pushed before the view was built, so this early exit has to pop it too.
        if (rt) Graphics::PopRenderTarget();
        return;
    }
    // The clear goes with the camera's copies: what they cover opaque need not be cleared.
    Graphics::BeginSoftBatch();
    // Skybox is cleared to the background colour just like SolidColor; other flags keep what is
    // already in the target.
    if (cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox) {
        Color bg = cam.backgroundColor;
        if (!rt) bg.a = 1;  // the screen has no alpha to keep
        Graphics::ClearRect(view.viewport, bg);
    }
    Graphics::PushClipRect(view.viewport);

    thread_local std::vector<Item> items;
    items.clear();
    std::vector<Renderer*> stencil;
    for (Renderer* r : Renderer::all()) {
        GameObject* go = r->gameObject();
        if (!go || r->IsPendingDestroy() || !go->activeInHierarchy()) continue;
        // Layer 5 is tested against bit 32 of the mask. Layers outside 0 to 31 have no bit and are
        // not culled.
        if (go->layer >= 0 && go->layer < 32 && !(cam.cullingMask & (1 << go->layer))) continue;
        // Taken out before the near and far test, so a mask still applies when its own position is
        // outside that range.
        if (WritesStencil(r)) {
            stencil.push_back(r);
            continue;
        }
        // Distance along the view direction, measured at the object's position rather than over
        // its bounds.
        float depth = glm::dot(WorldMatrices::PositionOf(r->transform()) - view.cameraPosition, view.cameraForward);
        if (depth < view.nearClip || depth > view.farClip) continue;
        items.push_back({r, r->sortingLayerValue(), r->sortingOrder, depth, r->sequence()});
    }
    // Masks first, whatever their order: they only mark where masked sprites may show.
    // A sprite mask's stencil starts empty for each camera (its rectangles are this
    // target's pixels).
    thread_local std::vector<const SpriteMask*> masks;
    masks.clear();
    for (Renderer* r : stencil)
        if (auto* m = dynamic_cast<SpriteMask*>(r)) {
            // Clears once per distinct reference: masks with 1, 1 and 2 clear 1 and 2. All clears
            // come before the first mask is drawn, so none wipes a finished mask.
            if (std::none_of(masks.begin(), masks.end(), [&](const SpriteMask* o) { return o->stencilRef == m->stencilRef; }))
                Graphics::ClearStencil(m->stencilRef);
            masks.push_back(m);
        }
    for (Renderer* r : stencil) r->Render(view);
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // farther first
        // The sequence settles full ties, because std::sort does not keep equal items in order and
        // they could swap between frames.
        return a.seq < b.seq;
    });
    for (auto& it : items) {
        auto* sr = dynamic_cast<SpriteRenderer*>(it.renderer);
        if (!sr) {
            it.renderer->Render(view);
            continue;
        }
        // A mask found for the transform takes precedence; the sprite's own maskRef is used only
        // when that gives 0.
        int ref = SpriteMask::MaskRefFor(sr->transform(), masks);
        if (!ref && sr->maskInteraction == SpriteMaskInteraction::VisibleInsideMask) ref = sr->maskRef;
        sr->SetFrameMask(ref);
        sr->Render(view);
        // Reset after the draw, because the value belongs to this camera's masks.
        sr->SetFrameMask(0);
    }
    // The batch ends while the clip and target that its draws were issued under are still in
    // place.
    Graphics::EndSoftBatch();
    Graphics::SetLabel("");
    Graphics::PopClipRect();
    if (rt) Graphics::PopRenderTarget();
}

}  // namespace engine
