#pragma once
// Hooks rendering into the frame loop (once per process, from VideoSystem::Init):
// particles step in FramePhase::Animation; in FramePhase::Render the draw passes run when
// the frame draws or records, the world cameras being pass order 0.
namespace engine {

class Camera;

class RenderSystem {
public:
    static void Install();
    // Engine start: applies the "render.sortingLayers" setting.
    static void OnEngineStart();
    // The world pass: every enabled camera by depth, its renderers sorted.
    static void DrawWorld();
    // One camera's renderers into its target (also used by tests).
    static void DrawCamera(Camera& camera);
};

}  // namespace engine
