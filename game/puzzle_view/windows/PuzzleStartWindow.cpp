/*
 * Shows the clear missions at once or, in the event case, after the stage info calls back, and
 * closes the window when a countdown runs out. Both ways meet in ShowMissions, which starts the
 * countdown and builds the list, so time spent on the stage info does not count. Separately,
 * OnOpenAniEnd touches the main display's texts when the scene switch reports a scene other than
 * the puzzle.
 */
#include "game/puzzle_view/windows/PuzzleStartWindow.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/framework/boot/AutoTimer.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/hud/ClearMissionView.h"
#include "game/puzzle_view/hud/StageInfo.h"
#include "game/puzzle_view/windows/PuzzleWindowSupport.h"

#include <utility>
#include <vector>

LUMORA_REGISTER(PuzzleStartWindow);

using namespace puzzle_windows;

void PuzzleStartWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    // Hidden first, so the stage info appears only when the event branch turns it on.
    if (myStageinfo) myStageinfo->gameObject()->SetActive(false);
    auto m = MtP();
    const bool isOrvane = m && m->PuzzleStartData && m->PuzzleStartData->myIsOrvaneEvent;
    if (isOrvane && myStageinfo) {
        myStageinfo->gameObject()->SetActive(true);
        // The stage info calls back later, so the callback tests a Ref in case the window has been
        // destroyed by then.
        engine::Ref<PuzzleStartWindow> self(this);
        myStageinfo->SetUp([self] {
            if (PuzzleStartWindow* w = self.get()) w->ShowMissions();
        });
        return;
    }
    ShowMissions();
}

void PuzzleStartWindow::ShowMissions() {
    // Set before the prefab and parent checks, so a window that cannot show its list still closes
    // by itself.
    myIsEnableCloseTimer = true;
    std::shared_ptr<engine::Prefab> prefab = ClearMissionViewPrefab;
    // The prefab set on the window wins; the path is only the fallback.
    if (!prefab) prefab = engine::Resources::Load<engine::Prefab>("UI/ClearMissionView");
    engine::Transform* parent = FindDescendant("mission");
    if (!prefab || !parent) {
        engine::Log::Error("PuzzleStartWindow: no mission list to show");
        return;
    }
    engine::GameObject* go = engine::Instantiate(*prefab, parent);
    clearMissionView = go ? go->GetComponent<ClearMissionView>() : nullptr;
    PuzzleDataManager* pdm = PuzzleDataManager::Instance.get();
    if (clearMissionView) clearMissionView->Init(pdm ? pdm->NowStageData().get() : nullptr, parent);
}

void PuzzleStartWindow::Update() {
    // A CloseTime of 0 or less turns the countdown off. The same test stops it after it has run
    // out, so the timer asks for the close once.
    if (!IsOpen() || CloseTime <= 0 || !myIsEnableCloseTimer) return;
    // At 60 frames a second, 1.2 s lasts about 72 frames from the moment the missions are shown.
    CloseTime -= engine::Time::deltaTime();
    if (CloseTime <= 0) CloseWindow();
}

void PuzzleStartWindow::OnClick_Start() { CloseWindow(); }

void PuzzleStartWindow::OnOpenAniEnd() {
    WindowBase::OnOpenAniEnd();
    SceneSwitch* sw = SceneSwitch::Instance();
    if (!sw || sw->NowScene() == SceneSwitch::SceneID::Puzzle) return;
    RefreshDisplayTexts();
}

void PuzzleStartWindow::RefreshDisplayTexts() {
    // Entered without the scene switch (a scene started on its own): the display's texts
    // are touched once so that they lay out again.
    engine::Log::Warning("PuzzleStartWindow: the puzzle scene was not entered through the scene switch");
    PuzzleUIManager* ui = PuzzleUIManager::Instance();
    WindowBase* main = ui ? ui->Main.get() : nullptr;
    if (!main) return;
    std::vector<std::pair<engine::Ref<engine::Text>, std::string>> saved;
    for (engine::Text* t : main->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
        // The old string is saved before the space is added, because the text has to change for
        // the layout to run again and then return to what it was.
        saved.emplace_back(t, t->text);
        t->text += " ";
    }
    if (AutoTimer* timer = AutoTimer::Instance())
        timer->AddDelay(0.001f, [saved] {
            for (const auto& [t, text] : saved)
                if (t) t->text = text;
        });
}
