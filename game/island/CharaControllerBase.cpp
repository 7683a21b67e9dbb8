/*
 * Ties a controller to its Character and passes each frame and physics step on to the action
 * machine, if there is one.
 */
#include "game/island/CharaControllerBase.h"

#include "engine/core/GameObject.h"
#include "game/island/Character.h"

CharaControllerBase::~CharaControllerBase() = default;

void CharaControllerBase::Init() { chara = GetComponent<::Character>(); }

bool CharaControllerBase::IsPaused() const {
    ::Character* c = chara.get();
    return c && c->IsPauseUpdate;
}

void CharaControllerBase::Update() {
    // Steps whether paused or not; the pause test is left to the subclasses.
    if (actionMachine) actionMachine->AMUpdate();
}

void CharaControllerBase::FixedUpdate() {
    if (actionMachine) actionMachine->AMFixedUpdate();
}
