#pragma once
// The display. Two backends:
//  - SDL: a window with an accelerated renderer (software fallback); in headless mode an
//    offscreen RGBA32 surface with a software renderer, used on captured frames only;
//  - null: headless frames without capture. Nothing is drawn; scene, cameras, renderers
//    and textures keep all their state (Graphics can still record what would be drawn).
#include "engine/math/Math.h"

#include <cstdint>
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
    // Headless, the frame's clear waits until something draws on the screen, so that a
    // camera clearing the whole screen first is the only one to fill it. Whatever draws on
    // the screen other than through Graphics flushes it first; DropPendingClear is for a
    // fill of the whole screen that replaces it.
    static void FlushPendingClear();
    static void DropPendingClear();
    // Headless: whether every pixel of the capture surface holds `pixel` (it was filled with
    // it, and FlushPendingClear, which comes before any other drawing, has not run since):
    // a fill of the whole screen with it again changes nothing.
    static bool ScreenHolds(uint32_t pixel);
    static void NoteScreenFilled(uint32_t pixel);
    static bool SaveScreenshot(const std::string& path);
    // Headless: the next frame is drawn in software even without a screenshot (tests).
    static void RequestCapture();
    // A pixel of the last drawn frame, x from the left and y from the TOP (as in the PNG).
    // Clear when nothing has been drawn or the point is outside.
    static Color ReadPixel(int x, int y);
    // The headless capture surface (RGBA32), null until a frame was captured.
    static SDL_Surface* captureSurface();
    // Changes whenever the renderer is replaced; textures rebuild their copies on a change.
    static uint64_t rendererGeneration();
    static bool softwareRenderer();

    static void SetClearColor(Color c);
    static Color clearColor();
    static SDL_Renderer* renderer();
    static int width();
    static int height();
    static bool headless();
};

}  // namespace engine
