#include "game/island/PlayerController.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/framework/util/THelper.h"
#include "game/island/ActionStateParameter.h"
#include "game/island/Character.h"
#include "game/island/MapObj.h"

LUMORA_REGISTER(PlayerController);

namespace {

engine::Vector3 GroundPoint(engine::Vector3 screenPoint) {
    const engine::Plane ground(engine::Vector3(0, 1, 0), engine::Vector3(0));
    engine::Vector3 p = THelper::GetScreenPointWorldPos(ground, screenPoint);
    p.y = 0;
    return p;
}

}  // namespace

void PlayerController::Init() {
    CharaControllerBase::Init();
    actionMachine = ActionMachine::Create<ActionMachine>(chara.get(), ActionState::PlayerIdle);
}

void PlayerController::Update() {
    if (IsPaused()) return;
    CheckPlayerClick();
    CharaControllerBase::Update();
}

void PlayerController::FixedUpdate() {
    if (!IsPaused()) CharaControllerBase::FixedUpdate();
}

void PlayerController::CheckPlayerClick() {
    if (!isClickOn) return;
    if (engine::Input::GetMouseButtonDown(0) && !THelper::IsPointerOverGameObject()) {
        pressScreenPos = engine::Input::mousePosition();
        playerClickWPos = GroundPoint(pressScreenPos);
        mouseDonwTime = static_cast<float>(engine::Time::realtimeSinceStartup());
    }
    if (engine::Input::GetMouseButtonUp(0) && !THelper::IsPointerOverGameObject()) {
        // A tap on a cat or an object counts for this release only, however long it was
        // held, so that it never swallows the next ground tap.
        const bool onObject = isClickObjOrCat;
        isClickObjOrCat = false;
        const float held = static_cast<float>(engine::Time::realtimeSinceStartup()) - mouseDonwTime;
        if (held > ClickMaxTime || onObject) return;
        // Both screen points through the camera as it stands now: the distance is how far
        // the finger went over the ground, whether or not the view moved meanwhile.
        const engine::Vector3 upScreen = engine::Input::mousePosition();
        const engine::Vector3 up = GroundPoint(upScreen);
        if (glm::length(up - GroundPoint(pressScreenPos)) < ClickMaxDistance) {
            playerClickWPos = up;
            OnPlayerClick();
        }
    }
}

void PlayerController::OnPlayerClick() {
    if (ActionMachine* m = ActMachine())
        m->ChangeState(ActionState::PlayerMove, std::make_shared<ActionStateParameter>(playerClickWPos));
    if (ICatMoveTo* cat = lockCat.get()) cat->MoveTo(playerClickWPos);
}

void PlayerController::OnClickCat(ICatMoveTo* catMove) {
    if (!catMove) return;
    if (lockCat.get() == catMove) {
        lockCat.Reset();  // released; this tap still counts as a ground tap
        return;
    }
    lockCat = catMove;
    if (const ::Character* c = chara.get()) catMove->MoveTo(c->Position());
    isClickObjOrCat = true;
}

void PlayerController::OnClickMapObj(MapObj*) { isClickObjOrCat = true; }
