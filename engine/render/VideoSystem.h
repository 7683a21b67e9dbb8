#pragma once
// The display: an SDL2 window in window mode; in headless mode nothing, except an
// offscreen software surface on the frames a screenshot is taken.
#include "engine/math/Math.h"

#include <string>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace engine {

class VideoSystem {
public:
    static bool Init(bool headless, int width, int height, const std::string& title, std::string* error);
    static void Shutdown();
    // Window events to Input; false when the window was closed.
    static bool PollEvents();
    // Starts a frame's drawing: true when something will be drawn (window mode, or a
    // headless frame that is captured). Clears to the clear colour.
    static bool BeginFrame(bool capture);
    static void EndFrame();
    static bool isDrawing();
    static bool SaveScreenshot(const std::string& path);

    static void SetClearColor(Color c);
    static Color clearColor();
    static SDL_Renderer* renderer();
    static int width();
    static int height();
    static bool headless();
};

}  // namespace engine
