/*
 * Keeps the puzzle scene's single window manager and opens the windows that start and end a play.
 * PrepareWindowCache fills the window cache, which the later open calls consult before they look
 * for a shared template. OpenMainWindow stores the display in Main; the mission rows are read from
 * it, and the result pages close it.
 */
#include "game/puzzle_view/PuzzleUIManager.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/UIWindowList.h"
#include "game/framework/ui/WindowParameter.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/ui/params/ToPuzzleFailedWindowPara.h"
#include "game/framework/ui/params/ToResultWindowPara.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle_view/hud/MissionTargetItem.h"
#include "game/puzzle_view/hud/MissionView.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"

LUMORA_REGISTER(PuzzleUIManager);

namespace {
engine::Ref<PuzzleUIManager> g_puzzle;
}

PuzzleUIManager* PuzzleUIManager::Instance() { return g_puzzle.get(); }

void PuzzleUIManager::Init() {
    // While a manager is registered, a further Init returns before the base setup runs; ClearAll
    // releases the registration so that a new scene's manager can take over.
    if (g_puzzle) return;
    g_puzzle = this;
    BaseUIManager::Init();
}

void PuzzleUIManager::Update() { BaseUIManager::Update(); }

void PuzzleUIManager::ClearAll() {
    Main.Reset();
    // Only the registered manager clears the global, so clearing another instance leaves the
    // active one reachable.
    if (g_puzzle.get() == this) g_puzzle.Reset();
    BaseUIManager::ClearAll();
}

engine::Routine PuzzleUIManager::PrepareWindowCache() {
    ResetWindowCache(UIWindowList::PuzzleUIWindowNames().size());
    // The puzzle's own windows live under UI/Puzzle/; the shared ones are found under UI/.
    for (const auto& name : UIWindowList::PuzzleUIWindowNames()) {
        const std::string path = "UI/Puzzle/" + std::string(name);
        // A window without a file here is left out of the cache, and OpenIfPresent then looks for
        // it directly under UI/.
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

std::vector<engine::Ref<MissionTargetItem>> PuzzleUIManager::CurrentMissionRows() const {
    std::vector<engine::Ref<MissionTargetItem>> out;
    auto* main = dynamic_cast<PuzzleMainWindow*>(Main.get());
    ::MissionView* view = main ? main->MissionView() : nullptr;
    // Without an open display or its mission view the list is empty, which callers receive as a
    // normal result.
    if (!view) return out;
    for (MissionTargetItem* row : view->MissionTargetItemList())
        if (row) out.emplace_back(row);
    return out;
}

bool PuzzleUIManager::OpenResultWindows(engine::GameObject* board) {
    // The template is checked before anything is hidden or closed, so a false return leaves the
    // board and display as they were.
    if (!windowCache.count("ResultBGWindow") &&
        !engine::Resources::FindFile("UI/ResultBGWindow", engine::Prefab::Extensions()))
        return false;
    auto para = std::make_shared<ToResultWindowPara>();
    PuzzleDataManager* pdm = PuzzleDataManager::Instance.get();
    para->StageData = pdm ? pdm->NowStageData() : nullptr;
    para->Score = pdm ? pdm->PuzzleScore_Int : 0;
    // IsExistNoCreate comes first so that asking for the data does not create a manager. Without
    // one, the finish data is not set and the event flag is false.
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    if (dm && dm->PuzzleToMapData) para->Set(dm->PuzzleToMapData->FinishData);
    para->IsOrvaneEvent = dm && dm->MapToPuzzleData && dm->MapToPuzzleData->PuzzleStartData &&
                          dm->MapToPuzzleData->PuzzleStartData->myIsOrvaneEvent;
    // The board's pictures are its children; the object itself carries the play's driver
    // and record, which the result pages still read.
    if (board)
        for (engine::Transform* child : board->transform()->children()) child->gameObject()->SetActive(false);
    // The display closes only after the parameters are gathered and the board's children are
    // hidden; the result window opens last.
    if (WindowBase* main = Main.get()) main->CloseWindow();
    return Open("ResultBGWindow", para) != nullptr;
}

bool PuzzleUIManager::OpenFailedWindow(bool isOrvaneEvent, NoParameterDel onPlayerContinue) {
    // The mission rows are collected from the display, which this call leaves open. If the
    // template is missing, the result is false and onPlayerContinue is dropped with the
    // parameters.
    auto para = std::make_shared<ToPuzzleFailedWindowPara>(std::move(onPlayerContinue), CurrentMissionRows(), isOrvaneEvent, 0);
    return OpenIfPresent("PuzzleFailedWindow", para) != nullptr;
}
