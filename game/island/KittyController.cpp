/*
 * Connects the kitten's action machine and move-to component, and holds back both update steps
 * while paused. Init must run before a tap is useful, since it sets the move-to component that
 * listeners receive.
 */
#include "game/island/KittyController.h"

#include "engine/core/GameObject.h"
#include "game/framework/util/THelper.h"
#include "game/island/CatMoveTo.h"
#include "game/island/Character.h"
#include "game/island/KittyActionMachine.h"

LUMORA_REGISTER(KittyController);

void KittyController::Init() {
    CharaControllerBase::Init();
    actionMachine = ActionMachine::Create<KittyActionMachine>(chara.get(), ActionState::CatIdle);
    auto* moveTo = gameObject()->AddComponent<CatMoveTo>();
    moveTo->controller = this;
    moveToInterface = moveTo;
}

void KittyController::Update() {
    if (!IsPaused()) CharaControllerBase::Update();
}

void KittyController::FixedUpdate() {
    if (!IsPaused()) CharaControllerBase::FixedUpdate();
}

void KittyController::OnMouseUpAsButton() {
    if (THelper::IsPointerOverGameObject()) return;
    // The loop runs over a copy, so a listener may add or remove listeners without invalidating
    // it.
    auto listeners = OnPlayerClick;
    for (auto& l : listeners)
        if (l) l(moveToInterface.get());
}
