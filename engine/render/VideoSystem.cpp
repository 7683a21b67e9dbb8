/*
 * Opens a window with an SDL renderer or, headless, draws captured frames into a memory surface,
 * and passes SDL's events to Input. All of it works on the one state object behind V(). Init comes
 * first; after that a frame is BeginFrame, drawing, EndFrame. Headless, BeginFrame only notes the
 * clear, and FillPendingClear carries it out once drawing, the end of the frame or a pixel read
 * needs it, or skips it if the surface already holds that colour. Making or destroying a renderer
 * raises the generation, which tells holders of textures that theirs are out of date.
 */
#include "engine/render/VideoSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/TextInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftBlit.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <optional>

namespace engine {
namespace {

struct VideoState {
    bool headless = true;
    bool sdlVideo = false;
    int width = 750;
    int height = 1334;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;       // window renderer, or the capture renderer
    SDL_Surface* captureSurface = nullptr;  // headless capture target
    bool drawing = false;
    bool captureRequested = false;
    bool clearPending = false;  // headless: the capture surface still needs this frame's clear
    uint32_t clearPixel = 0;
    bool screenKnown = false;  // headless: every pixel of the capture surface is screenPixel
    uint32_t screenPixel = 0;
    bool software = false;
    uint64_t generation = 1;
    Color clear{0.12f, 0.16f, 0.22f, 1};
};

// Built on the first call, so it is ready however early another static initialiser asks for it.
VideoState& V() {
    static VideoState v;
    return v;
}

void FreeCapture() {
    auto& v = V();
    // In window mode the renderer belongs to the window and is left for Shutdown. The headless one
    // draws into captureSurface, so it goes before the surface is freed.
    if (v.headless && v.renderer) {
        SDL_DestroyRenderer(v.renderer);
        v.renderer = nullptr;
        ++v.generation;
    }
    if (v.captureSurface) {
        SDL_FreeSurface(v.captureSurface);
        v.captureSurface = nullptr;
    }
    v.screenKnown = false;
}

std::optional<KeyCode> MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        default: break;
    }
    // SDL answers an empty string for a key it has no name for; such a key gives no KeyCode and
    // PollEvents drops it.
    const char* name = SDL_GetKeyName(k);
    if (!name || !*name) return std::nullopt;
    return Input::KeyFromName(name);
}

// Flips y with the height given to Init: at height 1334, y 0 becomes 1334 and y 1334 becomes 0.
Vector2 ToScreen(int x, int y) {
    // SDL has the origin at the top left; the game's screen coordinates start bottom left.
    return Vector2(static_cast<float>(x), static_cast<float>(V().height - y));
}

}  // namespace

// Headless, this succeeds without starting SDL video; the surface and its renderer wait for the
// first captured frame in BeginFrame. After a false return, whatever was opened stays in the
// state, where Shutdown finds and closes it. error may be null.
bool VideoSystem::Init(bool headless, int width, int height, const std::string& title, std::string* error) {
    auto& v = V();
    v.headless = headless;
    v.width = width;
    v.height = height;
    RenderSystem::Install();
    RenderSystem::OnEngineStart();
    if (headless) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("no display to open a window on (") + SDL_GetError() + "); use --headless";
        return false;
    }
    // Set before the checks below, so that Shutdown gives the subsystem back even when one of them
    // ends Init early.
    v.sdlVideo = true;
    // SDL falls back to drivers that show nothing; a window nobody can see is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    // A driver named in SDL_VIDEODRIVER is taken as a deliberate choice: "dummy" passes when asked
    // for and is refused when SDL fell back to it.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (!asked || !*asked) &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
         SDL_strcmp(driver, "evdev") == 0)) {
        if (error) *error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset?); use --headless";
        return false;
    }
    v.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!v.window) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    v.renderer = SDL_CreateRenderer(v.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    v.software = false;
    if (!v.renderer) {
        v.renderer = SDL_CreateRenderer(v.window, -1, SDL_RENDERER_SOFTWARE);
        v.software = true;
    }
    ++v.generation;
    if (!v.renderer) {
        if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    // The draw blend mode belongs to the renderer, so each newly made one needs it set again;
    // BeginFrame does the same for the capture renderer.
    SDL_SetRenderDrawBlendMode(v.renderer, SDL_BLENDMODE_BLEND);
    SDL_StopTextInput();  // on only while an input field has the focus
    return true;
}

// Takes things down in the reverse order of their making: renderer, window, subsystem. Pointers
// and flags are reset on the way, so a second call frees nothing twice.
void VideoSystem::Shutdown() {
    auto& v = V();
    FreeCapture();
    // FreeCapture has already nulled a headless renderer, so one found here belongs to the window.
    if (v.renderer) {
        SDL_DestroyRenderer(v.renderer);
        ++v.generation;
    }
    v.renderer = nullptr;
    if (v.window) SDL_DestroyWindow(v.window);
    v.window = nullptr;
    if (v.sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    v.sdlVideo = false;
    v.drawing = false;
    v.captureRequested = false;
}

bool VideoSystem::PollEvents() {
    SDL_Event ev;
    bool open = true;
    // Text input runs only while an input field has the focus (it opens the IME).
    static bool textInputOn = false;
    // Compared with the last state so that SDL is told only about changes. The starting false
    // matches the SDL_StopTextInput at the end of Init.
    if (ui::TextInput::wanted() != textInputOn) {
        textInputOn = ui::TextInput::wanted();
        if (textInputOn) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            // The loop goes on after a quit, so events queued behind it still reach Input.
            case SDL_QUIT: open = false; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped: a held key gives one press and one release. Repeated
                // characters still arrive as SDL_TEXTINPUT.
                if (ev.key.repeat) break;
                if (auto k = MapKey(ev.key.keysym.sym)) Input::InjectKey(*k, ev.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEMOTION: Input::InjectMousePosition(ToScreen(ev.motion.x, ev.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Left is 0 and right is 1; the middle and side buttons all share 2.
                int b = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                // The position goes in before the button, so that a click counts where it happened
                // and not where the last motion event ended.
                Input::InjectMousePosition(ToScreen(ev.button.x, ev.button.y));
                Input::InjectMouseButton(b, ev.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL: Input::InjectScroll(static_cast<float>(ev.wheel.y)); break;
            case SDL_TEXTINPUT: ui::TextInput::Inject(ev.text.text); break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::SetPaused(true);
                if (ev.window.event == SDL_WINDOWEVENT_RESTORED) Application::SetPaused(false);
                break;
            default: break;
        }
    }
    return open;
}

bool VideoSystem::BeginFrame(bool capture) {
    auto& v = V();
    v.drawing = false;
    // A request holds for one frame: it is used up here, whatever the caller passed.
    if (v.captureRequested) {
        capture = true;
        v.captureRequested = false;
    }
    if (v.headless) {
        if (!capture) return false;
        // Made on the first captured frame and kept for later ones until Shutdown.
        if (!v.captureSurface) {
            v.captureSurface = SDL_CreateRGBSurfaceWithFormat(0, v.width, v.height, 32, SDL_PIXELFORMAT_RGBA32);
            if (!v.captureSurface) {
                Log::Errorf("VideoSystem: cannot make the capture surface: {}", SDL_GetError());
                return false;
            }
            v.renderer = SDL_CreateSoftwareRenderer(v.captureSurface);
            if (!v.renderer) {
                Log::Errorf("VideoSystem: cannot make the software renderer: {}", SDL_GetError());
                return false;
            }
            v.software = true;
            ++v.generation;
            SDL_SetRenderDrawBlendMode(v.renderer, SDL_BLENDMODE_BLEND);
        }
    }
    if (!v.renderer) return false;
    // Clamps and rounds to the nearest byte: the default clear's 0.12 is 30.6 of 255 and becomes
    // 31, its 0.16 becomes 41 and its 0.22 becomes 56.
    auto c = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Drawing may have left a texture as the target; null leads back to the screen.
    SDL_SetRenderTarget(v.renderer, nullptr);
    SDL_SetRenderDrawColor(v.renderer, c(v.clear.r), c(v.clear.g), c(v.clear.b), 255);
    // The later fill writes straight to the pixels, which SDL allows only for a surface that needs
    // no lock.
    if (v.headless && v.captureSurface && !SDL_MUSTLOCK(v.captureSurface)) {
        // SDL clears with stores that bypass the cache, and every sprite then reads the
        // pixels under it back from memory; a plain fill (when something draws) leaves them
        // in the cache.
        SDL_RenderFlush(v.renderer);
        // The colour as one word in the surface's own format, so that the fill can store it as it
        // is and ScreenHolds can compare it.
        v.clearPixel = SDL_MapRGBA(v.captureSurface->format, c(v.clear.r), c(v.clear.g), c(v.clear.b), 255);
        v.clearPending = true;
    } else {
        SDL_RenderClear(v.renderer);
        // This clear went through SDL and not through the fill that keeps the mark, so nothing is
        // claimed about the pixels.
        v.screenKnown = false;
    }
    v.drawing = true;
    return true;
}

namespace {

// The frame's clear, if it still waits, without anything drawn after it.
void FillPendingClear() {
    auto& v = V();
    if (!v.clearPending) return;
    v.clearPending = false;
    SDL_Surface* s = v.captureSurface;
    if (!s) return;
    // The last fill left this same colour and nothing has drawn since, so a run of empty frames
    // fills the surface once.
    if (v.screenKnown && v.screenPixel == v.clearPixel) return;
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may be larger than width times 4, so the step to a row is
        // taken on a byte pointer before the cast to words.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
        SoftFillWords(row, s->w, v.clearPixel);
    }
    v.screenKnown = true;
    v.screenPixel = v.clearPixel;
}

}  // namespace

// Call before drawing on the screen. The first call in a frame does the fill; later ones only
// withdraw the mark that the surface is one colour.
void VideoSystem::FlushPendingClear() {
    FillPendingClear();
    V().screenKnown = false;  // something draws next
}

// Forgets the clear but leaves the one-colour mark alone; NoteScreenFilled is what records the
// pixel of the fill that took its place.
void VideoSystem::DropPendingClear() { V().clearPending = false; }

bool VideoSystem::ScreenHolds(uint32_t pixel) {
    auto& v = V();
    return v.headless && v.captureSurface && v.screenKnown && v.screenPixel == pixel;
}

void VideoSystem::NoteScreenFilled(uint32_t pixel) {
    auto& v = V();
    v.screenKnown = v.captureSurface != nullptr;
    v.screenPixel = pixel;
}

void VideoSystem::EndFrame() {
    auto& v = V();
    // Fills directly and not through FlushPendingClear, which would drop the one-colour mark
    // although nothing draws after this.
    FillPendingClear();
    if (!v.drawing) return;
    // Headless there is nothing to present, but queued draw calls must reach the surface before
    // SaveScreenshot or ReadPixel looks at its memory.
    if (!v.headless) SDL_RenderPresent(v.renderer);
    else SDL_RenderFlush(v.renderer);
}

// Stays true after EndFrame, until the next BeginFrame or Shutdown resets it.
bool VideoSystem::isDrawing() { return V().drawing; }

bool VideoSystem::SaveScreenshot(const std::string& path) {
    auto& v = V();
    // A frame in which nothing drew must still show its clear colour in the picture.
    FillPendingClear();
    if (!v.renderer) return false;
    bool ok = false;
    if (v.headless && v.captureSurface) {
        ok = IMG_SavePNG(v.captureSurface, path.c_str()) == 0;
    } else {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, v.width, v.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return false;
        if (SDL_RenderReadPixels(v.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0)
            ok = IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
    }
    // SDL_image reports through SDL's error text, so one message serves both the read and the
    // save.
    if (!ok) Log::Errorf("VideoSystem: cannot save {}: {}", path, SDL_GetError());
    return ok;
}

void VideoSystem::RequestCapture() { V().captureRequested = true; }

Color VideoSystem::ReadPixel(int x, int y) {
    auto& v = V();
    FillPendingClear();
    if (x < 0 || y < 0 || x >= v.width || y >= v.height) return Color::clear();
    Uint8 rgba[4] = {0, 0, 0, 0};
    if (v.headless) {
        SDL_Surface* s = v.captureSurface;
        if (!s) return Color::clear();
        // RGBA32 means the bytes lie in the order r, g, b, a on any machine. With a pitch of 3000,
        // the point (2, 1) starts at byte 3000 + 8 = 3008.
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        std::copy(p, p + 4, rgba);
    } else {
        if (!v.renderer) return Color::clear();
        SDL_Rect r{x, y, 1, 1};
        // SDL reads from the current target, which may still be a texture.
        SDL_SetRenderTarget(v.renderer, nullptr);
        if (SDL_RenderReadPixels(v.renderer, &r, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) return Color::clear();
    }
    // Values come back in steps of 1/255: a clear of 0.12 was stored as 31 and reads as about
    // 0.1216.
    return Color(rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f);
}

SDL_Surface* VideoSystem::captureSurface() { return V().captureSurface; }
uint64_t VideoSystem::rendererGeneration() { return V().generation; }
bool VideoSystem::softwareRenderer() { return V().software; }

// Takes effect at the next BeginFrame; a clear already noted keeps its colour.
void VideoSystem::SetClearColor(Color c) { V().clear = c; }
Color VideoSystem::clearColor() { return V().clear; }
SDL_Renderer* VideoSystem::renderer() { return V().renderer; }
int VideoSystem::width() { return V().width; }
int VideoSystem::height() { return V().height; }
bool VideoSystem::headless() { return V().headless; }

}  // namespace engine
