#include "game/island/PlayerMoveAction.h"

#include "game/framework/util/Helper.h"
#include "game/island/BaseActionData.h"
#include "game/island/Character.h"

void PlayerMoveAction::Init(Para asp) {
    Character* c = chara();
    engine::NavAgent* agent = c ? c->agent.get() : nullptr;
    if (agent) {
        if (BaseActionData* d = AData()) agent->speed = d->Move_speed.Get();
        const engine::Vector3 to =
            asp && asp->HasMovePos() ? asp->MovePos : c->AreaCenter() + Helper::RandomXZ(2.5f);
        agent->SetDestination(to);
    }
    ActionStateBase::Init(std::move(asp));
}

void PlayerMoveAction::Update() {
    CountDown(minTime);
    if (IsMoving() && NowClip() != Clip::Walk) Play(Clip::Walk, 0.02f);
}

ActionState PlayerMoveAction::IsCanTransform() {
    if (minTime <= 0 && SquaredSpeed() <= 0.001f) return ActionState::PlayerIdle;
    return State;
}
