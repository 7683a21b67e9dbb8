/*
 * Runs the debug panels as one render pass: each frame it gives ImGui the screen size, time step
 * and pointer, lets the panels' callbacks fill their windows, and draws the resulting triangles
 * through SDL. Panels sit in a shared table keyed by id, and the pass does nothing until the GUI
 * is enabled and has a panel. The ImGui context and font texture are made on first use and dropped
 * by the engine's reset hook. Built without ImGui, it keeps the table but shows nothing.
 */
#include "engine/debug/DebugGUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/VideoSystem.h"

#include <map>

#if defined(LUMORA_HAVE_IMGUI)
#include <SDL.h>
#include <imgui.h>
#endif

namespace engine {
namespace {

struct GuiState {
    bool enabled = false;
    // Ordered by id, so panels are submitted in the order they were added.
    std::map<int, std::pair<std::string, std::function<void()>>> panels;
    int nextId = 1;
    // 0 before Install, -1 when built without ImGui, otherwise the pass's handle.
    int pass = 0;
    bool wantsPointer = false;
#if defined(LUMORA_HAVE_IMGUI)
    ImGuiContext* context = nullptr;
    SDL_Renderer* fontRenderer = nullptr;
    SDL_Texture* fontTexture = nullptr;
#endif
};

GuiState& G() {
    static GuiState s;
    return s;
}

#if defined(LUMORA_HAVE_IMGUI)

// Forgetting the renderer as well makes the next RenderDrawData build the texture anew.
void DropFontTexture() {
    auto& g = G();
    if (g.fontTexture) SDL_DestroyTexture(g.fontTexture);
    g.fontTexture = nullptr;
    g.fontRenderer = nullptr;
}

void EnsureContext() {
    auto& g = G();
    if (g.context) return;
    g.context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // The atlas must exist before the first frame, whether or not anything is drawn.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Called for its side effect of building the atlas; the pixels are fetched again when the
    // texture is made.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
}

// Draws ImGui's lists with SDL_RenderGeometryRaw on whichever renderer draws this frame.
void RenderDrawData(ImDrawData* data) {
    auto& g = G();
    VideoSystem::FlushPendingClear();
    SDL_Renderer* r = VideoSystem::renderer();
    if (!r || !data) return;
    // An SDL texture belongs to the renderer that made it, so a change of renderer needs a new
    // one.
    if (g.fontRenderer != r) {
        DropFontTexture();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        g.fontTexture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!g.fontTexture) return;
        // The pitch is in bytes, four to a pixel: a width of 512 gives 2048.
        SDL_UpdateTexture(g.fontTexture, nullptr, pixels, w * 4);
        SDL_SetTextureBlendMode(g.fontTexture, SDL_BLENDMODE_BLEND);
        g.fontRenderer = r;
        ImGui::GetIO().Fonts->SetTexID(reinterpret_cast<ImTextureID>(g.fontTexture));
    }
    // Each drawn command sets its own clip, so the one found here is put back at the end.
    SDL_Rect oldClip;
    SDL_RenderGetClipRect(r, &oldClip);
    bool hadClip = SDL_RenderIsClipEnabled(r);
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vtx = list->VtxBuffer.Data;
        const ImDrawIdx* idx = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                cmd.UserCallback(list, &cmd);
                continue;
            }
            // ClipRect holds two corners, not a size: (10, 20, 110, 70) becomes 100 by 50 at (10,
            // 20).
            SDL_Rect clip{static_cast<int>(cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.y),
                          static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x),
                          static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(r, &clip);
            // Indices count from the command's own vertex offset, so the base pointer moves up and
            // the vertex count below shrinks to match. Positions, colours and texture coordinates
            // are read from one interleaved array, hence the shared stride.
            const ImDrawVert* base = vtx + cmd.VtxOffset;
            SDL_RenderGeometryRaw(r, reinterpret_cast<SDL_Texture*>(cmd.GetTexID()),
                                  reinterpret_cast<const float*>(&base->pos), sizeof(ImDrawVert),
                                  reinterpret_cast<const SDL_Color*>(&base->col), sizeof(ImDrawVert),
                                  reinterpret_cast<const float*>(&base->uv), sizeof(ImDrawVert),
                                  static_cast<int>(list->VtxBuffer.Size - cmd.VtxOffset), idx + cmd.IdxOffset,
                                  static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
        }
    }
    // A null rectangle turns clipping off, as it was if no clip had been set.
    SDL_RenderSetClipRect(r, hadClip ? &oldClip : nullptr);
}

void FramePass() {
    auto& g = G();
    if (!g.enabled || g.panels.empty()) return;
    EnsureContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(VideoSystem::width()), static_cast<float>(VideoSystem::height()));
    // ImGui needs a time step above zero, so a frame without one counts as 1/60 second.
    io.DeltaTime = Time::unscaledDeltaTime() > 0 ? Time::unscaledDeltaTime() : 1.0f / 60.0f;
    Vector3 mp = Input::mousePosition();
    // ImGui counts y from the top: at a height of 720, a mouse y of 700 becomes 20.
    io.MousePos = ImVec2(mp.x, static_cast<float>(VideoSystem::height()) - mp.y);
    io.MouseDown[0] = Input::GetMouseButton(0);
    ImGui::NewFrame();
    // A copy, so a callback can add or remove panels without upsetting this loop; the change shows
    // from the next frame.
    auto panels = g.panels;
    for (auto& [id, panel] : panels) {
        ImGui::SetNextWindowSize(ImVec2(320, 160), ImGuiCond_FirstUseEver);
        // Begin returns false for a collapsed window, whose content can be skipped, but End must
        // follow either way.
        if (ImGui::Begin(panel.first.c_str())) panel.second();
        ImGui::End();
    }
    ImGui::Render();
    g.wantsPointer = io.WantCaptureMouse;
    // The ImGui frame is completed even when graphics are inactive; only the drawing is skipped.
    if (Graphics::active()) RenderDrawData(ImGui::GetDrawData());
}

#endif

void Install() {
    auto& g = G();
    if (g.pass) return;
#if defined(LUMORA_HAVE_IMGUI)
    g.pass = Graphics::AddPass(3000, "DebugGUI", &FramePass);
    Engine::AddResetHook([] {
        auto& s = G();
        s.enabled = false;
        s.panels.clear();
        DropFontTexture();  // the renderer goes with the engine
        if (s.context) {
            ImGui::DestroyContext(s.context);
            s.context = nullptr;
        }
    });
#else
    // Any value but 0 counts as installed, so the warning is logged once.
    g.pass = -1;
    Log::Warning("DebugGUI: built without Dear ImGui; panels are not shown");
#endif
}

}  // namespace

void DebugGUI::SetEnabled(bool on) {
    Install();
    G().enabled = on;
}

bool DebugGUI::enabled() { return G().enabled; }

int DebugGUI::AddPanel(std::string name, std::function<void()> draw) {
    Install();
    // Ids are not reused, even after a reset, so an old id cannot remove a newer panel.
    int id = G().nextId++;
    G().panels[id] = {std::move(name), std::move(draw)};
    return id;
}

// An id that is unknown or already removed has no effect.
void DebugGUI::RemovePanel(int id) { G().panels.erase(id); }

// wantsPointer keeps its last value while the GUI is off, so enabled has to be tested too.
bool DebugGUI::WantsPointer() { return G().enabled && G().wantsPointer; }

}  // namespace engine
