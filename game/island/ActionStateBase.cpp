/*
 * Gives the states their shared access to the character they drive. Each lookup starts at the
 * machine, goes on to the character and then to its agent, animation controller or timings,
 * checking for null on the way. Where a link is absent the helpers do nothing or return a neutral
 * value: speed 0, clip Idle, not moving. States can therefore call them without checks of their
 * own.
 */
#include "game/island/ActionStateBase.h"

#include "engine/core/Time.h"
#include "game/framework/util/Helper.h"
#include "game/island/ActionMachine.h"
#include "game/island/BaseActionData.h"
#include "game/island/AniController.h"
#include "game/island/CatActionData.h"
#include "game/island/CharaActionData.h"
#include "game/island/Character.h"

Character* ActionStateBase::chara() const { return am ? am->Charater() : nullptr; }

AniController* ActionStateBase::aniController() const {
    Character* c = chara();
    return c ? c->AniController.get() : nullptr;
}

BaseActionData* ActionStateBase::AData() const {
    Character* c = chara();
    return c ? c->AData.get() : nullptr;
}

CharaActionData* ActionStateBase::playerAData() const { return dynamic_cast<CharaActionData*>(AData()); }

CatActionData* ActionStateBase::catAData() const { return dynamic_cast<CatActionData*>(AData()); }

void ActionStateBase::CountDown(float& t) {
    // The last step can overshoot: 0.01 left and a 0.02 s frame give -0.01. Callers must test
    // against 0 with > or <=, not ==.
    if (t > 0) t -= engine::Time::deltaTime();
}

bool ActionStateBase::IsMoving() const {
    Character* c = chara();
    return c && c->IsMoving();
}

float ActionStateBase::SquaredSpeed() const {
    Character* c = chara();
    const engine::NavAgent* a = c ? c->agent.get() : nullptr;
    if (!a) return 0;
    const engine::Vector3 v = a->velocity();
    return glm::dot(v, v);
}

ActionStateBase::Clip ActionStateBase::NowClip() const {
    const AniController* ani = aniController();
    return ani ? ani->NowClip : Clip::Idle;
}

void ActionStateBase::Play(Clip clip, float transitionDuration) const {
    if (AniController* ani = aniController()) ani->Play(clip, transitionDuration);
}

void ActionStateBase::WalkToGivenOrNearbyPos(const Para& asp) const {
    Character* c = chara();
    engine::NavAgent* agent = c ? c->agent.get() : nullptr;
    if (!agent) return;
    // Each walk draws its own speed, so two walks of one character can differ in pace.
    if (BaseActionData* d = AData()) agent->speed = d->Move_speed.Get();
    // A requested destination of exactly (0, 0, 0) reads as none and gives the random point
    // instead.
    const engine::Vector3 to =
        asp && asp->HasMovePos() ? asp->MovePos : c->AreaCenter() + Helper::RandomXZ(2.5f);
    agent->SetDestination(to);
}
