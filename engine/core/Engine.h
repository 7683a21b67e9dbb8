#pragma once
// The main loop. One frame runs, in order: scene loads, input, fixed steps, Start,
// Update, routines, LateUpdate, animation, render, end-of-frame routines (web
// requests go out here, after drawing), deferred destroys.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class FramePhase { BeginFrame, Input, FixedUpdate, Update, Routines, LateUpdate, Animation, Render, EndOfFrame, Destroy };

struct EngineConfig {
    bool headless = true;
    float fixedDt = 0;  // headless frame time; 0 follows the target frame rate
    int frames = -1;    // quit after this many frames (-1: run until quit)
    int width = 750;
    int height = 1334;
    std::string title = "Lumora";
    std::string dataDir;   // empty: a temporary folder is not made; Prefs stay in memory
    std::string cacheDir;
    std::string logFile;
    std::string inputScript;
    std::vector<std::pair<int, std::string>> screenshots;  // frame -> PNG path
    std::string companyName;
    std::string packageId;
    std::vector<std::string> resourceRoots;  // empty: built-in and generated folders
};

class Engine {
public:
    static bool Init(const EngineConfig& config, std::string* error = nullptr);
    static void Shutdown();
    static bool initialized();
    static const EngineConfig& config();

    // One frame. Returns false once the application has quit.
    static bool Step();
    // Frames until quit or the configured count; returns the exit code: 0, or
    // kExitScreenshotFailed when a screenshot asked for was not written (runError says which).
    static int Run();
    static constexpr int kExitScreenshotFailed = 3;
    static const std::string& runError();
    // Runs n frames (tests).
    static void StepFrames(int n);

    // Hooks for the layers above the core (render, animation, web requests).
    static int AddSystem(FramePhase phase, std::function<void()> fn, int order = 0);
    static void RemoveSystem(int id);
    // Runs at Shutdown, so per-process state of higher layers starts clean next time.
    static int AddResetHook(std::function<void()> fn);
    // The frame time a headless frame advances by. While any web request is out, a headless
    // frame does not start before the wall clock has reached the time it shows, so
    // time-outs against a real server mean what they say; offline runs keep their speed.
    static float headlessFrameTime();
};

}  // namespace engine
