#pragma once
// Runs one action state of a character at a time: steps it, asks it whether to change, and
// switches states on request. The base builds the player-type states; the cat and kitten
// machines override only the factory. When the character is deleted the machine quits its
// state and stays empty.
#include "engine/core/Object.h"
#include "game/island/ActionState.h"
#include "game/island/ActionStateBase.h"

#include <memory>
#include <vector>

class Character;
class CharacterBase;

class ActionMachine {
public:
    explicit ActionMachine(Character* cb);
    virtual ~ActionMachine();
    ActionMachine(const ActionMachine&) = delete;
    ActionMachine& operator=(const ActionMachine&) = delete;

    // A machine of type M on cb, started in defStatus (built, Init without parameter, Enter).
    template <class M>
    static std::unique_ptr<M> Create(Character* cb, ActionState defStatus) {
        auto m = std::make_unique<M>(cb);
        m->Begin(defStatus);
        return m;
    }

    ActionStateBase* NowState() const { return nowState_.get(); }
    Character* Charater() const;

    // One frame: the state's step, then the change it asks for.
    void AMUpdate();
    void AMFixedUpdate();
    // Quits the running state (even one of the same kind) and starts a fresh aState with
    // asp, or with what the old state returned from Quit. A state this machine cannot
    // build is logged and the running state stays.
    void ChangeState(ActionState aState, ActionStateBase::Para asp = nullptr);
    void OnDeath(CharacterBase* lo);
    virtual std::unique_ptr<ActionStateBase> GetNewState(ActionState state);

protected:
    void Begin(ActionState defStatus);

private:
    engine::Ref<Character> chara_;
    std::unique_ptr<ActionStateBase> nowState_;
    // States replaced while one of their own steps was running; freed after the step.
    std::vector<std::unique_ptr<ActionStateBase>> retired_;
    int deathListener_ = 0;
    bool dead_ = false;
};
