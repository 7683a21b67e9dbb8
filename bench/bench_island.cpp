// The island as the player feels it: a headless island frame with every map object of the
// sample master data standing and 20 walking characters (logic only), the same frame drawn
// in software at 750x1334, and the resident memory once the island stands: in this
// program, and in the game itself started straight on the island (the built `lumora` next
// to this program's folder, or $LUMORA_BIN), where the budget is 150 MB.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/NavAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VideoSystem.h"
#include "game/data/master/MasterMapobject.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/framework/util/SortingLayer.h"
#include "game/island/MapCameraController.h"
#include "game/island/MapObjManager.h"
#include "game/island/MotionHandler.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kCharacters = 20;

// Characters stand in as sprites that walk in circles around their area's centre and
// re-sort by depth every frame, as the island's characters do.
class BenchWalker : public engine::Behaviour {
public:
    engine::Vector3 centre{0};
    float phase = 0;
    void Update() override {
        phase += 0.03f;
        const engine::Vector3 p = centre + engine::Vector3(std::cos(phase) * 1.5f, 2, std::sin(phase) * 1.5f);
        transform()->SetPosition(p);
        if (auto* sort = GetComponent<SortingLayer>()) {
            sort->SortingLayerOrder = MapObjManager::SortingOrderForZ(p.z);
            sort->ApplyToAllChildren();
        }
    }
};

MapObjManager* BuildIsland() {
    StartBenchEngine();
    DataManager* dm = DataManager::Instance();
    dm->LoadMasterData();
    dm->ServerType = ServerType::DebugServer;
    auto user = std::make_shared<UserInfo>();
    user->task_id = 9999;  // every object whose removal comes later stands ...
    dm->SetData<UserInfo>(user);
    dm->SetData<TutorialStatusData>(std::make_shared<TutorialStatusData>());
    // ... and so does every other one: the rows are opened up for the measurement.
    auto rows = dm->GetDataList<MasterMapobject>();
    for (auto& r : *rows) {
        r->arrange_task_id = 0;
        r->remove_task_id = 100000;
    }
    dm->SetDataList<MasterMapobject>(*rows);

    auto* camObj = engine::GameObject::Create("Map Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->SetPosition({8, 20, 8});
    camObj->transform()->SetLocalEulerAngles({90, 0, 0});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographicSize = 6;
    auto* mcc = camObj->AddComponent<MapControl::MapCameraController>();
    mcc->MapRect = engine::Rect(8.5f, 15.5f, 21, 29);
    mcc->Init(MapControl::CameraViewSize(cam));
    auto* objects = engine::GameObject::Create("MapObjManager")->AddComponent<MapObjManager>();
    objects->Init(mcc);

    auto sprite = engine::Sprite::Load("Images/Map/Objects/Tree_01");
    for (int i = 0; i < kCharacters; ++i) {
        auto* go = engine::GameObject::Create("chara" + std::to_string(i));
        go->AddComponent<engine::NavAgent>();
        go->AddComponent<engine::Animator>();
        go->AddComponent<MotionHandler>();
        go->AddComponent<SortingLayer>()->SortingLayerName = "MapObj";
        auto* body = engine::GameObject::Create("body");
        body->transform()->SetParent(go->transform(), false);
        body->transform()->SetLocalEulerAngles({90, 0, 0});
        body->transform()->SetLocalScale({0.5f, 0.5f, 1});
        body->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
        auto* walker = go->AddComponent<BenchWalker>();
        Area* area = objects->AllArea[static_cast<size_t>(i) % objects->AllArea.size()].second.get();
        walker->centre = area ? area->Center() : engine::Vector3(8, 0, 8);
        walker->phase = static_cast<float>(i);
    }
    engine::Engine::StepFrames(3);
    return objects;
}

int StandingObjects(MapObjManager* objects) {
    int n = 0;
    for (auto& [id, area] : objects->AllArea) n += area ? static_cast<int>(area->MapObj.size()) : 0;
    return n;
}

double ResidentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_IslandFrame_Logic(benchmark::State& state) {
    MapObjManager* objects = BuildIsland();
    for (auto _ : state) engine::Engine::Step();
    state.counters["objects"] = StandingObjects(objects);
    state.counters["characters"] = kCharacters;
    engine::Engine::Shutdown();
}
BENCHMARK(BM_IslandFrame_Logic)->Unit(benchmark::kMillisecond);

void BM_IslandFrame_Software(benchmark::State& state) {
    MapObjManager* objects = BuildIsland();
    for (auto _ : state) {
        engine::VideoSystem::RequestCapture();
        engine::Engine::Step();
    }
    state.counters["objects"] = StandingObjects(objects);
    state.counters["draws"] = engine::Graphics::drawCallCount();
    engine::Engine::Shutdown();
}
BENCHMARK(BM_IslandFrame_Software)->Unit(benchmark::kMillisecond);

// The zoom at which the ground's pictures land pixel for pixel (100 pixels a unit on a
// 1334-pixel-high frame): what the blitter costs when nothing is scaled.
void BM_IslandFrame_SoftwareNativeScale(benchmark::State& state) {
    BuildIsland();
    engine::Camera::main()->orthographicSize = 1334.0f / 2.0f / 100.0f;
    for (auto _ : state) {
        engine::VideoSystem::RequestCapture();
        engine::Engine::Step();
    }
    state.counters["draws"] = engine::Graphics::drawCallCount();
    engine::Engine::Shutdown();
}
BENCHMARK(BM_IslandFrame_SoftwareNativeScale)->Unit(benchmark::kMillisecond);

// Zoomed out: the whole island and the cloud layer in view.
void BM_IslandFrame_SoftwareZoomedOut(benchmark::State& state) {
    BuildIsland();
    engine::Camera::main()->orthographicSize = 12;
    engine::Camera::main()->transform()->SetPosition({8.5f, 20, 15.5f});
    for (auto _ : state) {
        engine::VideoSystem::RequestCapture();
        engine::Engine::Step();
    }
    state.counters["draws"] = engine::Graphics::drawCallCount();
    engine::Engine::Shutdown();
}
BENCHMARK(BM_IslandFrame_SoftwareZoomedOut)->Unit(benchmark::kMillisecond);

void BM_IslandResidentMemory(benchmark::State& state) {
    BuildIsland();
    for (auto _ : state) {
        engine::VideoSystem::RequestCapture();
        engine::Engine::Step();
    }
    state.counters["resident_MB"] = ResidentMB();
    engine::Engine::Shutdown();
}
BENCHMARK(BM_IslandResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(20);

constexpr double kResidentBudgetMB = 150;
constexpr double kGameGiveUpSeconds = 60;

// VmRSS of a process in MB; 0 once it is gone.
double ResidentMBOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

struct GameRun {
    double islandMB = 0;  // the most resident memory seen while the island stood
    std::string error;
};

// The game on local data, started on the island with a fresh data folder; its memory is
// read from the moment its heads-up display opens until it quits.
GameRun RunGameOnIsland(const std::string& binary) {
    GameRun run;
    BenchGame game("island");
    const std::string log = game.root() + "/run.log";
    if (!game.Start(binary, {"--scene", "Map", "--frames", "300", "--log", log}, {"LUMORA_LOG_QUIET=1"})) {
        run.error = game.error();
        return run;
    }
    const auto start = std::chrono::steady_clock::now();
    bool onIsland = false;
    while (!game.Ended()) {
        if (!onIsland) {
            std::ifstream in(log);
            std::stringstream text;
            text << in.rdbuf();
            onIsland = text.str().find("window opened: MapMainWindow") != std::string::npos;
        }
        if (onIsland) run.islandMB = std::max(run.islandMB, ResidentMBOf(game.pid()));
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > kGameGiveUpSeconds) {
            game.Kill();
            game.Wait();
            run.error = "the game did not end within 60 s";
            break;
        }
        usleep(2000);
    }
    if (run.error.empty() && !onIsland) run.error = "the game never opened the island";
    return run;
}

void BM_IslandResidentMemory_Game(benchmark::State& state) {
    const std::string binary = GameBinary();
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        GameRun r = RunGameOnIsland(binary);
        if (!r.error.empty()) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        worst = std::max(worst, r.islandMB);
    }
    state.counters["resident_MB"] = worst;
    state.counters["budget_MB"] = kResidentBudgetMB;
    if (worst > kResidentBudgetMB) {
        static std::string why;
        why = "the island holds " + std::to_string(worst) + " MB resident, over the 150 MB budget";
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK(BM_IslandResidentMemory_Game)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
