/*
 * Drives the program from start to stop: Init brings up logging, resources, preferences and video,
 * Step advances everything by one frame, and Shutdown takes it down again. One EngineState holds
 * the configuration, clocks, registered systems and screenshot progress for all of them. Step
 * interleaves the World's own passes with RunSystems, which calls what other layers added through
 * AddSystem. Headless frames advance a virtual clock by a chosen amount, while window frames
 * measure the steady clock. Run repeats Step until it returns false and then turns missing
 * screenshots into an exit code.
 */
#include "engine/core/Engine.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/net/WebRequest.h"
#include "engine/render/VideoSystem.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>

namespace engine {
namespace {

using SystemFn = std::function<void()>;
// The systems of one phase in their order, shared with a run of them in progress.
using PhaseList = std::vector<std::shared_ptr<SystemFn>>;
// Counts the phases from the last enumerator, so Destroy has to stay last in FramePhase or the
// phases array would be too short.
constexpr int kPhases = static_cast<int>(FramePhase::Destroy) + 1;

// The function is held by a shared pointer so that a phase list in progress can keep it alive
// after the system itself has been removed.
struct System {
    int id;
    FramePhase phase;
    int order;
    std::shared_ptr<SystemFn> fn;
};

// Systems and reset hooks outlive a Shutdown and serve the next Init; the counters, clocks and
// error lists are set afresh by Init.
struct EngineState {
    bool initialized = false;
    EngineConfig config;
    std::vector<System> systems;
    std::shared_ptr<const PhaseList> phases[kPhases];  // made again after a change
    bool phasesStale = true;
    // Shared by systems and reset hooks, so an id is unique across both.
    int nextId = 1;
    std::map<int, std::function<void()>> resetHooks;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point last;
    // Scaled seconds not yet used up by fixed steps; the rest carries over to the next frame.
    double fixedAccumulator = 0;
    int framesRun = 0;
    bool quitBroadcast = false;
    // The next entry of the sorted screenshot list; entries before it have been attempted, whether
    // or not they were written.
    size_t screenshotIndex = 0;
    std::vector<std::string> screenshotErrors;
    std::string runError;
    ScriptedInput script;
    // Headless pacing while requests are out: the wall and virtual clocks when the first
    // of them was seen.
    bool netPaced = false;
    std::chrono::steady_clock::time_point netWall;
    double netVirtual = 0;
};

// Built on the first call, so a system can be added during static initialisation, before Init has
// run.
EngineState& E() {
    static EngineState s;
    return s;
}

void RunSystems(FramePhase phase) {
    auto& e = E();
    if (e.phasesStale) {
        // One flag covers all phases, so every list is made again. Filtering keeps the order that
        // AddSystem sorted, and no second sort is needed.
        for (int i = 0; i < kPhases; ++i) {
            auto list = std::make_shared<PhaseList>();
            for (auto& s : e.systems)
                if (static_cast<int>(s.phase) == i) list->push_back(s.fn);
            e.phases[i] = std::move(list);
        }
        e.phasesStale = false;
    }
    // Systems may add or remove systems: this run keeps the list it started with (made
    // again only after such a change, so a frame allocates nothing here).
    const std::shared_ptr<const PhaseList> list = e.phases[static_cast<int>(phase)];
    // A system removed by an earlier one in this run is still called this time, and one added now
    // waits for the phase's next run.
    for (const auto& f : *list) (*f)();
}

// A headless frame runs on the virtual clock, far ahead of the wall clock. While requests
// are on the wire that would make their time-outs pass in no real time at all, so the
// frame waits (moving the transfers on) until the wall clock has caught up with the time
// it is about to show, or until a request has finished (the frame then hands it out, as
// the frame after an answer would in real time).
void HoldForNetwork(EngineState& e, double frameEnd) {
    if (WebRequest::activeCount() == 0) {
        e.netPaced = false;
        return;
    }
    auto now = std::chrono::steady_clock::now();
    if (!e.netPaced) {
        e.netPaced = true;
        e.netWall = now;
        e.netVirtual = Time::realtimeSinceStartup();
    }
    for (;;) {
        // Compares virtual time with wall time since pacing began. With netVirtual 2.0, a frame
        // end of 2.1 and 0.0405 s of wall time gone, the frame is 0.0595 s ahead and waits at most
        // 60 ms. Rounding up keeps a tiny remainder from becoming a wait of zero and a busy loop.
        double ahead = (frameEnd - e.netVirtual) - std::chrono::duration<double>(now - e.netWall).count();
        if (ahead <= 0) break;
        const int out = WebRequest::activeCount();
        WebRequest::WaitForActivity(std::max(1, static_cast<int>(std::ceil(ahead * 1000))));
        WebRequest::Pump();
        const int left = WebRequest::activeCount();
        // With nothing left on the wire the pair of clocks is dropped, so the next request starts
        // from a new pair. If others remain, the old pair stays and the next frame makes up the
        // waiting cut short here.
        if (left == 0) e.netPaced = false;
        if (left < out) break;
        now = std::chrono::steady_clock::now();
    }
}

}  // namespace

// The initialized flag turns true only near the end, so after a failed Init Step returns false and
// Shutdown does nothing. A second Init without a Shutdown performs one first.
bool Engine::Init(const EngineConfig& config, std::string* error) {
    auto& e = E();
    if (e.initialized) Shutdown();
    e.config = config;
    // Comes first so that messages from the later steps can go to the file.
    if (!config.logFile.empty() && !Log::SetFile(config.logFile)) {
        if (error) *error = "cannot open the log file " + config.logFile;
        return false;
    }
    std::vector<std::string> roots = config.resourceRoots;
    // Roots given by the caller replace the built-in folders altogether; the search for those runs
    // only when none were given.
    if (roots.empty()) {
        Application::ContentFolders folders;
        std::string why;
        if (!Application::FindContentFolders(folders, &why)) {
            if (error) *error = why;
            return false;
        }
        roots = {folders.resources, folders.generated};
    }
    Resources::SetRoots(roots);
    Application::Configure(config.headless, config.dataDir, config.cacheDir, config.companyName, config.packageId);
    // Every file we own is written through a temporary beside it; a run killed mid-write
    // leaves that temporary behind, and nothing else would ever remove it.
    for (const std::string* folder : {&config.dataDir, &config.cacheDir})
        if (!folder->empty()) RemoveStaleTempFiles(*folder);
    if (!config.dataDir.empty()) {
        if (!EnsureDirectory(config.dataDir)) {
            if (error) *error = "cannot create the data folder " + config.dataDir;
            return false;
        }
        Prefs::Open(config.dataDir + "/prefs.sqlite");
    }
    Screen::SetSize(config.width, config.height);
    std::string videoError;
    if (!VideoSystem::Init(config.headless, config.width, config.height, config.title, &videoError)) {
        if (error) *error = videoError;
        return false;
    }
    if (!config.inputScript.empty()) {
        std::string err;
        if (!e.script.Load(config.inputScript, &err)) {
            if (error) *error = "input script: " + err;
            return false;
        }
        e.script.SetPauseHandler([](bool p) { Application::SetPaused(p); });
    }
    e.start = e.last = std::chrono::steady_clock::now();
    e.framesRun = 0;
    e.fixedAccumulator = 0;
    e.quitBroadcast = false;
    e.screenshotIndex = 0;
    e.screenshotErrors.clear();
    e.runError.clear();
    e.netPaced = false;
    // Step walks this list with a single index, so the frames must ascend. Pairs sort by frame and
    // then by path, and only the engine's copy is reordered.
    std::sort(e.config.screenshots.begin(), e.config.screenshots.end());
    e.initialized = true;
    Log::Infof("engine started ({} mode, {}x{})", config.headless ? "headless" : "window", config.width,
               config.height);
    std::string rootList;
    for (auto& r : roots) rootList += (rootList.empty() ? "" : ", ") + r;
    Log::Infof("resources: {}", rootList);
    return true;
}

// Objects are cleared first, while resources, input, preferences and video are still up for
// anything their teardown uses. Calling it when nothing was started does nothing.
void Engine::Shutdown() {
    auto& e = E();
    if (!e.initialized) return;
    World::Get().Clear();
    Routines::Clear();
    SceneManager::Reset();
    // Iterates over a copy, so a hook may add another without disturbing the loop. Ids rise, so
    // hooks run in the order they were added.
    auto hooks = e.resetHooks;
    for (auto& [id, fn] : hooks) fn();
    Resources::ClearCache();
    e.script.Clear();
    Input::Reset();
    Prefs::Close();
    VideoSystem::Shutdown();
    Time::Reset();
    Application::ResetQuit();
    Application::SetTargetFrameRate(-1);
    e.initialized = false;
    Log::Info("engine stopped");
    Log::SetFile("");
}

bool Engine::initialized() { return E().initialized; }

const EngineConfig& Engine::config() { return E().config; }

// A positive fixedDt wins, then the target frame rate, then 30 frames a second: a target of 60
// gives about 0.0167 s, and the default of -1 gives about 0.0333 s.
float Engine::headlessFrameTime() {
    auto& c = E().config;
    if (c.fixedDt > 0) return c.fixedDt;
    int fps = Application::targetFrameRate();
    return fps > 0 ? 1.0f / static_cast<float>(fps) : 1.0f / 30.0f;
}

bool Engine::Step() {
    auto& e = E();
    if (!e.initialized) return false;
    if (Application::isQuitting()) {
        // A quit asked for outside a frame still tells every behaviour once.
        if (!e.quitBroadcast) {
            e.quitBroadcast = true;
            World::Get().BroadcastQuit();
        }
        return false;
    }

    // Clock.
    float dt;
    double realNow;
    if (e.config.headless) {
        dt = headlessFrameTime();
        // Virtual time grows by exactly dt, so the same settings give the same frame times however
        // fast the machine is.
        realNow = Time::realtimeSinceStartup() + dt;
        HoldForNetwork(e, realNow);
    } else {
        auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<float>(now - e.last).count();
        // A stall of 5 s reaches the game as a third of a second, so motion does not leap; realNow
        // below still counts the whole 5 s.
        dt = std::clamp(dt, 0.0f, 1.0f / 3.0f);
        e.last = now;
        realNow = std::chrono::duration<double>(now - e.start).count();
    }
    // The first window frame has no earlier frame to measure from, so it shows no time passed.
    if (Time::frameCount() == 0) dt = e.config.headless ? dt : 0.0f;
    Time::BeginFrame(dt, realNow);
    RunSystems(FramePhase::BeginFrame);
    SceneManager::ProcessPendingLoads();
    Resources::Tick();

    // Input.
    Input::BeginFrame();
    // A closed window only asks for the quit here: the frame runs to its end, and the check at the
    // bottom returns false.
    if (!e.config.headless && !VideoSystem::PollEvents()) Application::Quit();
    // Scripted input is applied after the real events and before the input phase closes, so it
    // counts as input of this same frame.
    e.script.Apply(Time::frameCount(), Time::unscaledDeltaTime());
    RunSystems(FramePhase::Input);
    Input::EndInputPhase();

    World& w = World::Get();
    // Fixed steps on scaled time.
    e.fixedAccumulator += Time::deltaTime();
    int steps = 0;
    // With a fixed step of 0.02 s, a frame of 0.05 s runs two steps and keeps 0.01 s. The cap of 8
    // stops slow steps from piling up more steps within one frame: 0.3333 s runs 8, and the
    // remaining 0.1733 s is left for later frames.
    while (e.fixedAccumulator >= Time::fixedDeltaTime() && steps < 8) {
        e.fixedAccumulator -= Time::fixedDeltaTime();
        w.RunFixedUpdate();
        RunSystems(FramePhase::FixedUpdate);
        ++steps;
    }
    w.RunStarts();
    w.RunUpdate();
    RunSystems(FramePhase::Update);
    Routines::ResumeFrame();
    RunSystems(FramePhase::Routines);
    w.RunLateUpdate();
    RunSystems(FramePhase::Animation);

    // Video is told before drawing that this frame's picture will be wanted. The test is "at or
    // before" this frame, so an entry for a frame already past is still taken.
    bool wantShot = e.screenshotIndex < e.config.screenshots.size() &&
                    e.config.screenshots[e.screenshotIndex].first <= Time::frameCount();
    VideoSystem::BeginFrame(wantShot);
    RunSystems(FramePhase::Render);
    VideoSystem::EndFrame();
    // Several entries can be due at once, and all are saved from this one picture. The index moves
    // on after a failure too, so a path is tried once and reported once.
    while (e.screenshotIndex < e.config.screenshots.size() &&
           e.config.screenshots[e.screenshotIndex].first <= Time::frameCount()) {
        const auto& path = e.config.screenshots[e.screenshotIndex].second;
        if (VideoSystem::SaveScreenshot(path)) {
            Log::Infof("screenshot: {}", path);
        } else {
            Log::Errorf("screenshot failed: {}", path);
            e.screenshotErrors.push_back("screenshot of frame " + std::to_string(Time::frameCount()) +
                                         " could not be written to " + path);
        }
        ++e.screenshotIndex;
    }

    Routines::ResumeEndOfFrame();
    RunSystems(FramePhase::EndOfFrame);
    // Deferred destroys wait until drawing and the end-of-frame routines are over, so those still
    // find the objects.
    w.ProcessDestroys();
    RunSystems(FramePhase::Destroy);

    ++e.framesRun;
    // Counts frames since Init. The test follows the frame, so a setting of 0 still runs one, and
    // a negative setting sets no limit.
    if (e.config.frames >= 0 && e.framesRun >= e.config.frames) Application::Quit();
    if (Application::isQuitting()) {
        // The flag keeps behaviours from hearing of the quit again if Step is called once more.
        if (!e.quitBroadcast) {
            e.quitBroadcast = true;
            w.BroadcastQuit();
        }
        return false;
    }

    // Window mode keeps to the target frame rate.
    if (!e.config.headless) {
        int fps = Application::targetFrameRate();
        if (fps > 0) {
            // Measured from the start of this frame, so its work counts: at 60 frames a second, 5
            // ms of work leaves about 11.7 ms of sleep. A frame that ran over does not sleep.
            auto frameEnd = e.last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(frameEnd);
        }
    }
    return true;
}

int Engine::Run() {
    auto& e = E();
    while (Step()) {
    }
    // A run that was asked for pictures and did not make them has not done its job.
    std::vector<std::string> errors = e.screenshotErrors;
    // Entries the index never reached were due after the last frame; they join the failed writes,
    // so either kind gives the failing exit code.
    for (size_t i = e.screenshotIndex; i < e.config.screenshots.size(); ++i)
        errors.push_back("screenshot of frame " + std::to_string(e.config.screenshots[i].first) +
                         " was never taken: the run ended at frame " + std::to_string(Time::frameCount()) +
                         " (" + e.config.screenshots[i].second + ")");
    e.runError.clear();
    for (auto& why : errors) {
        Log::Error(why);
        e.runError += (e.runError.empty() ? "" : "; ") + why;
    }
    return errors.empty() ? 0 : kExitScreenshotFailed;
}

const std::string& Engine::runError() { return E().runError; }

void Engine::StepFrames(int n) {
    for (int i = 0; i < n; ++i)
        if (!Step()) break;
}

int Engine::AddSystem(FramePhase phase, std::function<void()> fn, int order) {
    auto& e = E();
    int id = e.nextId++;
    e.systems.push_back({id, phase, order, std::make_shared<SystemFn>(std::move(fn))});
    e.phasesStale = true;
    // Sorts by phase, then by order. The sort is stable, so systems with equal order run as they
    // were added: orders 0, -1, 0 run as second, first, third.
    std::stable_sort(e.systems.begin(), e.systems.end(), [](const System& a, const System& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    return id;
}

// An unknown id changes nothing but the stale flag, which merely costs one rebuild of the lists.
void Engine::RemoveSystem(int id) {
    auto& s = E().systems;
    s.erase(std::remove_if(s.begin(), s.end(), [&](const System& x) { return x.id == id; }), s.end());
    E().phasesStale = true;
}

int Engine::AddResetHook(std::function<void()> fn) {
    int id = E().nextId++;
    E().resetHooks[id] = std::move(fn);
    return id;
}

}  // namespace engine
