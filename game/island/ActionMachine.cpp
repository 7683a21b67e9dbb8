/*
 * Runs a character's action states one at a time. Begin enters the first state; AMUpdate steps the
 * current one, asks it through IsCanTransform which state should follow, and hands a differing
 * answer to ChangeState. Replaced states wait in retired_ until an update step ends, and after the
 * character's death ChangeState does nothing.
 */
#include "game/island/ActionMachine.h"

#include "engine/core/Log.h"
#include "game/island/Character.h"
#include "game/island/PlayerIdleAction.h"
#include "game/island/PlayerMoveAction.h"
#include "game/island/PlayerNapAction.h"
#include "game/island/PlayerReadingAction.h"
#include "game/island/PlayerSingAction.h"
#include "game/island/PlayerSitAction.h"

#include <string>

ActionMachine::ActionMachine(Character* cb) : chara_(cb) {
    if (cb) deathListener_ = cb->AddDeadListener([this](CharacterBase* c) { OnDeath(c); });
}

ActionMachine::~ActionMachine() {
    // The listener captures this machine, so it must not outlive it. The character may already be
    // gone, in which case there is nothing to remove.
    if (Character* c = chara_.get()) c->RemoveDeadListener(deathListener_);
}

Character* ActionMachine::Charater() const { return chara_.get(); }

void ActionMachine::Begin(ActionState defStatus) {
    nowState_ = GetNewState(defStatus);
    if (!nowState_) {
        engine::Log::Error("ActionMachine -> ChangeState() : not exist state name  is " +
                           std::string(ActionStateName(defStatus)));
        return;
    }
    nowState_->Init(nullptr);
    nowState_->Enter();
}

void ActionMachine::AMUpdate() {
    if (!nowState_) return;
    nowState_->Update();
    // The step itself may have led to OnDeath, which leaves no current state.
    if (nowState_) {
        const ActionState next = nowState_->IsCanTransform();
        // A state stays current by answering with its own State.
        if (next != nowState_->State) ChangeState(next, nullptr);
    }
    retired_.clear();
}

void ActionMachine::AMFixedUpdate() {
    if (nowState_) nowState_->FixedUpdate();
    retired_.clear();
}

void ActionMachine::ChangeState(ActionState aState, ActionStateBase::Para asp) {
    if (dead_) return;
    // The new state is made before the old one quits, so a request for an unsupported state leaves
    // the current one running.
    std::unique_ptr<ActionStateBase> s = GetNewState(aState);
    if (!s) {
        engine::Log::Error("ActionMachine -> ChangeState() : not exist state name  is " +
                           std::string(ActionStateName(aState)));
        return;
    }
    ActionStateBase::Para p;
    if (nowState_) {
        p = nowState_->Quit();
        // The old state may be the one whose step asked for this change: keep it alive
        // until that step has returned.
        retired_.push_back(std::move(nowState_));
    }
    nowState_ = std::move(s);
    // A parameter given by the caller wins; otherwise the new state receives what the old one
    // returned from Quit.
    nowState_->Init(asp ? asp : p);
    nowState_->Enter();
}

void ActionMachine::OnDeath(CharacterBase*) {
    dead_ = true;
    if (nowState_) {
        nowState_->Quit();
        // Retired rather than destroyed, since the death may be reported from inside this state's
        // own step.
        retired_.push_back(std::move(nowState_));
    }
}

std::unique_ptr<ActionStateBase> ActionMachine::GetNewState(ActionState state) {
    switch (state) {
        case ActionState::PlayerIdle: return std::make_unique<PlayerIdleAction>(this);
        case ActionState::PlayerMove: return std::make_unique<PlayerMoveAction>(this);
        case ActionState::PlayerNap: return std::make_unique<PlayerNapAction>(this);
        case ActionState::PlayerSit: return std::make_unique<PlayerSitAction>(this);
        case ActionState::PlayerSing: return std::make_unique<PlayerSingAction>(this);
        case ActionState::PlayerReading: return std::make_unique<PlayerReadingAction>(this);
        default: return nullptr;
    }
}
