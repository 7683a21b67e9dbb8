// lumora: the game. See README.md for the options.
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/storage/Files.h"
#include "game/data/store/ServerType.h"
#include "game/framework/boot/GameSetup.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Turns the command line into an engine configuration and setting overrides, then starts the
// engine, sets up the game and runs it on the first scene. Options are parsed first, the settings
// are loaded next, and options that override a setting are stored after that, so that they win
// over the loaded values. The engine starts once the configuration is complete. A rejected option
// or failed start ends with status 2, while a run that got going passes on the engine's own code.
const char* kUsage =
    "usage: lumora [options]\n"
    "  --headless              no window, no audio, fixed frame time\n"
    "  --frames N              quit after N frames\n"
    "  --fixed-dt S            headless frame time in seconds (default: 1 / target frame rate)\n"
    "  --scene NAME            first scene (Title, Loading, Map, Puzzle, StageTest; default Title)\n"
    "  --server-type NAME      Local, DebugServer, TestFlight, Beta, StagingServer, HonbanServer\n"
    "  --asset-mode NAME       Local_Resources, Local_AssetBundle, Server_AssetBundle, Server_AssetBundle_CheckVer\n"
    "  --config FILE           settings file over the defaults (also $LUMORA_CONFIG)\n"
    "  --data-dir DIR          data folder (also $LUMORA_DATA_DIR)\n"
    "  --log FILE              also write the log to FILE\n"
    "  --input SCRIPT          replay scripted input\n"
    "  --screenshot FRAME:PATH write a PNG of that frame (repeatable)\n"
    "  --window WxH            window size, 64 to 4096 pixels a side (default 375x667); with\n"
    "                          --headless the size frames are drawn at (default 750x1334)\n"
    "  --test-stage ID         with --scene Puzzle: start the stage tester on stage ID (server type Local)\n"
    "  --autoplay              the puzzle plays the hinted move whenever it waits for input\n"
    "  --seed N                seed of the game's random source (repeatable plays)\n";

// The smallest window the layouts still fit in, and the largest frame the software
// renderer is given.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 4096;
// These limits are typed out here and in the usage text, so a change to kMinSide or kMaxSide must
// reach both.
const char* kWindowLimits = "--window needs WxH, each side 64 to 4096 pixels (e.g. 375x667)";

// Returns the exit status so that main can report and leave in one statement. Nothing is shut down
// here: main calls it before the engine runs.
int Fail(const std::string& why) {
    std::fprintf(stderr, "lumora: %s\n", why.c_str());
    return 2;
}

// The text counts as a number when strtol stops at its very end: "12" gives 12, while "12x" stops
// at the x and is refused. Empty text also stops at the end, hence its own check. On failure out
// is untouched.
bool ParseInt(const std::string& s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0') return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::EngineConfig config;
    config.headless = false;
    config.width = 375;
    config.height = 667;
    bool windowGiven = false;
    std::string firstScene = "Title";
    // The environment's file is just the starting value; --config is read later and replaces it.
    std::string configFile = std::getenv("LUMORA_CONFIG") ? std::getenv("LUMORA_CONFIG") : "";
    std::string serverType, assetMode;
    int testStage = 0;
    bool autoplay = false;
    bool seedGiven = false;
    int seed = 0;

    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument, even one that begins with dashes, and moves i past it so the
        // loop does not read it as an option. At the end of the list it returns false.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--headless") {
            config.headless = true;
        } else if (a == "--frames") {
            if (!value(v) || !ParseInt(v, config.frames) || config.frames < 0) return Fail("--frames needs a count");
        } else if (a == "--fixed-dt") {
            if (!value(v)) return Fail("--fixed-dt needs seconds");
            config.fixedDt = std::strtof(v.c_str(), nullptr);
            // Text that is no number reads as 0 and fails here. The range test is negated so that
            // NaN, which fails both comparisons, is refused too.
            if (!(config.fixedDt > 0 && config.fixedDt <= 1)) return Fail("--fixed-dt must be in (0, 1]");
        } else if (a == "--scene") {
            if (!value(firstScene)) return Fail("--scene needs a name");
        } else if (a == "--server-type") {
            if (!value(serverType)) return Fail("--server-type needs a name");
        } else if (a == "--asset-mode") {
            if (!value(assetMode)) return Fail("--asset-mode needs a name");
        } else if (a == "--config") {
            if (!value(configFile)) return Fail("--config needs a file");
        } else if (a == "--data-dir") {
            if (!value(config.dataDir)) return Fail("--data-dir needs a folder");
        } else if (a == "--log") {
            if (!value(config.logFile)) return Fail("--log needs a file");
        } else if (a == "--input") {
            if (!value(config.inputScript)) return Fail("--input needs a file");
        } else if (a == "--screenshot") {
            if (!value(v)) return Fail("--screenshot needs FRAME:PATH");
            // The first colon splits, so a path may hold others: "120:out/a:b.png" is frame 120
            // and path "out/a:b.png". "120:" is refused for its empty path.
            auto colon = v.find(':');
            int frame = 0;
            if (colon == std::string::npos || !ParseInt(v.substr(0, colon), frame) || colon + 1 >= v.size())
                return Fail("--screenshot needs FRAME:PATH");
            config.screenshots.emplace_back(frame, v.substr(colon + 1));
        } else if (a == "--window") {
            if (!value(v)) return Fail(kWindowLimits);
            auto x = v.find('x');
            if (x == std::string::npos || !ParseInt(v.substr(0, x), config.width) ||
                !ParseInt(v.substr(x + 1), config.height) || config.width < kMinSide || config.height < kMinSide ||
                config.width > kMaxSide || config.height > kMaxSide)
                return Fail(kWindowLimits);
            // The size alone cannot tell this: someone may ask for exactly 375x667, the default,
            // and a headless run must then keep it.
            windowGiven = true;
        } else if (a == "--test-stage") {
            if (!value(v) || !ParseInt(v, testStage) || testStage <= 0) return Fail("--test-stage needs a stage id");
        } else if (a == "--autoplay") {
            autoplay = true;
        } else if (a == "--seed") {
            if (!value(v) || !ParseInt(v, seed)) return Fail("--seed needs a number");
            // Zero and negative seeds are accepted, so no value of seed could stand for "not
            // given".
            seedGiven = true;
        } else {
            return Fail("unknown option " + a + " (see --help)");
        }
    }
    // Headless runs render screenshots at the reference resolution unless told otherwise.
    if (config.headless && !windowGiven) {
        // Decided after the loop, so --headless and --window may come in either order.
        config.width = 750;
        config.height = 1334;
    }

    std::string error;
    engine::Application::ContentFolders folders;
    if (!engine::Application::FindContentFolders(folders, &error)) return Fail(error);
    if (!engine::Settings::Load(folders.config, configFile, &error)) return Fail(error);
    // A name the game does not know would quietly fall back to the offline data.
    if (auto name = engine::Settings::GetString("serverType"); !name.empty() && !ServerTypeFromName(name))
        return Fail("settings: unknown server type \"" + name + "\"");
    if (auto name = engine::Settings::GetString("assetMode"); !name.empty() && !UseAssetTypeFromName(name))
        return Fail("settings: unknown asset mode \"" + name + "\"");
    config.resourceRoots = {folders.resources, folders.generated};
    // Empty means the option was absent and the loaded setting stays. The checks above saw the
    // loaded names, so this one needs its own.
    if (!serverType.empty()) {
        if (!ServerTypeFromName(serverType)) return Fail("unknown server type " + serverType);
        engine::Settings::Set("serverType", serverType);
    }
    if (!assetMode.empty()) {
        if (!UseAssetTypeFromName(assetMode)) return Fail("unknown asset mode " + assetMode);
        engine::Settings::Set("assetMode", assetMode);
    }
    // The stage tester's direct start and the unattended play are read by the puzzle scene.
    if (testStage > 0) {
        engine::Settings::Set("puzzle.testStage", testStage);
        // Without --server-type a stage test runs on Local even when the settings name another
        // type; an explicit choice, stored above, is kept.
        if (serverType.empty()) engine::Settings::Set("serverType", "Local");
    }
    if (autoplay) engine::Settings::Set("puzzle.autoplay", true);
    if (seedGiven) engine::Settings::Set("randomSeed", seed);
    if (config.dataDir.empty()) config.dataDir = engine::DefaultDataDir();
    config.cacheDir = engine::DefaultCacheDir();
    config.companyName = engine::Settings::GetString("companyName");
    config.packageId = engine::Settings::GetString("packageId");

    if (!engine::Engine::Init(config, &error)) return Fail(error);
    lumora::SetupGame();
    // Unlike an unknown server type, an unknown scene does not stop the start: it is logged and
    // the title takes its place.
    if (!lumora::IsGameScene(firstScene)) {
        engine::Log::Errorf("unknown scene '{}'; starting the title instead", firstScene);
        firstScene = "Title";
    }
    engine::SceneManager::LoadSceneAsync(firstScene);
    int code = engine::Engine::Run();
    // The error text is fetched while the engine is still up. Shutdown follows for a failed run as
    // well as a good one.
    if (code != 0) std::fprintf(stderr, "lumora: %s\n", engine::Engine::runError().c_str());
    engine::Engine::Shutdown();
    return code;
}
