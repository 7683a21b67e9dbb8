/*
 * Builds one row per mission target under the list parent and turns the restart and map buttons
 * into a scene change that waits for the closing animation. Those buttons store a callback in
 * afterClose_ and then close the window. OnCloseAniEnd sends the resume event first and then hands
 * the callback to RunFollowUp. Continue stores nothing, so closing simply lets the play go on.
 */
#include "game/puzzle_view/windows/PuzzlePauseWindow.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/ui/params/ToPauseWindowPara.h"
#include "game/puzzle_view/hud/LeftTargetItem.h"
#include "game/puzzle_view/hud/MissionTargetItem.h"
#include "game/puzzle_view/windows/PuzzleWindowSupport.h"

LUMORA_REGISTER(PuzzlePauseWindow);

using namespace puzzle_windows;

void PuzzlePauseWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    DestroyChildren(missions.get());
    auto para = std::dynamic_pointer_cast<ToPauseWindowPara>(p);
    if (!para || para->TargetItems.empty()) {
        engine::Log::Warning("No Target Data!");
        return;
    }
    auto prefab = engine::Resources::Load<engine::Prefab>(PATH_ITEM);
    for (const auto& row : para->TargetItems) {
        // A null row or a row without its widget is skipped, so one bad target does not cost the
        // others their rows.
        if (!prefab || !missions || !row) continue;
        engine::GameObject* go = engine::Instantiate(*prefab, missions.get());
        if (!go) continue;
        go->transform()->SetLocalPosition(engine::Vector3(0));
        go->transform()->SetLocalScale(engine::Vector3(1));
        if (auto* item = go->GetComponent<LeftTargetItem>()) item->Setup(row.get());
    }
    SendPause(true);
    WindowBase::OnOpenBeforeAni(p);
}

void PuzzlePauseWindow::OnClick_Continue() { CloseWindow(); }

void PuzzlePauseWindow::OnClick_Restart() {
    // Taps during an animation are dropped, so the other button cannot swap the stored follow-up
    // while the window is closing.
    if (IsInCloseAni() || isInAni()) return;
    // The same stage again from what the island handed over; nothing is sent.
    afterClose_ = [] { FadeAndChangeScene(false); };
    CloseWindow();
}

void PuzzlePauseWindow::OnClick_Map() {
    if (IsInCloseAni() || isInAni()) return;
    afterClose_ = [] { FadeAndChangeScene(true); };
    CloseWindow();
}

void PuzzlePauseWindow::OnCloseAniEnd() {
    // Taken before the base handler runs, since that handler may change the state being tested.
    const bool closing = IsOpen() && IsInCloseAni();
    WindowBase::OnCloseAniEnd();
    if (!closing) return;
    SendPause(false);
    RunFollowUp(afterClose_);
}
