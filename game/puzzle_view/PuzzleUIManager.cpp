#include "game/puzzle_view/PuzzleUIManager.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/UIWindowList.h"
#include "game/framework/ui/WindowParameter.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"

LUMORA_REGISTER(PuzzleUIManager);

namespace {
engine::Ref<PuzzleUIManager> g_puzzle;
}

PuzzleUIManager* PuzzleUIManager::Instance() { return g_puzzle.get(); }

void PuzzleUIManager::Init() {
    if (g_puzzle) return;
    g_puzzle = this;
    BaseUIManager::Init();
}

void PuzzleUIManager::Update() { BaseUIManager::Update(); }

void PuzzleUIManager::ClearAll() {
    Main.Reset();
    if (g_puzzle.get() == this) g_puzzle.Reset();
    BaseUIManager::ClearAll();
}

engine::Routine PuzzleUIManager::PrepareWindowCache() {
    ResetWindowCache(UIWindowList::PuzzleUIWindowNames().size());
    // The puzzle's own windows live under UI/Puzzle/; the shared ones are found under UI/.
    for (const auto& name : UIWindowList::PuzzleUIWindowNames()) {
        const std::string path = "UI/Puzzle/" + std::string(name);
        if (!engine::Resources::FindFile(path, engine::Prefab::Extensions())) continue;
        if (auto prefab = engine::Resources::Load<engine::Prefab>(path)) windowCache[std::string(name)] = prefab;
    }
    co_return;
}

PuzzleMainWindow* PuzzleUIManager::OpenMainWindow(const std::shared_ptr<PuzzleStageData>& data) {
    NowStageID = data ? data->StageID : 0;
    auto* main = Open<PuzzleMainWindow>(std::make_shared<WindowParameter>(false));
    Main = main;
    if (main)
        if (auto* rt = dynamic_cast<engine::RectTransform*>(main->transform())) rt->SetSizeDelta(engine::Vector2(0, 0));
    return main;
}

WindowBase* PuzzleUIManager::OpenIfPresent(const std::string& name, std::shared_ptr<WindowParameter> p) {
    const bool known = windowCache.count(name) ||
                       engine::Resources::FindFile("UI/" + name, engine::Prefab::Extensions()).has_value();
    return known ? Open(name, std::move(p)) : nullptr;
}
