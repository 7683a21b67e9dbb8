/*
 * Sets up a cat's parts and handles taps on it. Init runs the base setup, starts the machine in
 * idle and attaches the voice and move-to components. Frame and physics steps reach the base only
 * while the controller is not paused. A tap first runs the click listeners, handing them the
 * move-to interface, and then asks the main window for the cat's tips.
 */
#include "game/island/CatController.h"

#include "engine/core/GameObject.h"
#include "game/framework/ui/WindowBase.h"
#include "game/framework/util/THelper.h"
#include "game/island/CatActionMachine.h"
#include "game/island/CatMoveTo.h"
#include "game/island/CatVoicePlay.h"
#include "game/island/Character.h"
#include "game/meta/MapUIManager.h"

#include <string>

LUMORA_REGISTER(CatController);

void CatController::Init() {
    CharaControllerBase::Init();
    actionMachine = ActionMachine::Create<CatActionMachine>(chara.get(), ActionState::CatIdle);
    // A voice component already on the object is kept as it is, with its own settings.
    if (!GetComponent<CatVoicePlay>()) gameObject()->AddComponent<CatVoicePlay>()->chara = chara;
    auto* moveTo = gameObject()->AddComponent<CatMoveTo>();
    // CatMoveTo finds the machine through this controller, so MoveTo does nothing until it is set.
    moveTo->controller = this;
    moveToInterface = moveTo;
}

void CatController::Update() {
    if (!IsPaused()) CharaControllerBase::Update();
}

void CatController::FixedUpdate() {
    if (!IsPaused()) CharaControllerBase::FixedUpdate();
}

void CatController::OnMouseUpAsButton() {
    // A tap that lands on the interface is not meant for the cat behind it.
    if (THelper::IsPointerOverGameObject()) return;
    // A listener may change the list; run the ones present now.
    auto listeners = OnPlayerClick;
    for (auto& l : listeners)
        if (l) l(moveToInterface.get());
    ShowCatTouchTips();
}

void CatController::ShowCatTouchTips() {
    MapUIManager* ui = MapUIManager::Instance();
    const ::Character* c = chara.get();
    if (!ui || !c) return;
    const auto open = ui->NowOpenWindows();
    // With a second window open the tips are not shown, even if the main window is among the open
    // ones.
    if (open.size() > 1) return;
    for (WindowBase* w : open) {
        // The main window shows the tips of the cat with this master id.
        if (w && w->WindowName() == "MapMainWindow" && w->IsOpen())
            w->SendMessage("ShowCatTouchTips", std::to_string(c->CharaID));
    }
}
