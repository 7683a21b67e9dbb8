#pragma once
// The component that owns a character's action machine and steps it each frame and each
// physics step. The player, cat and kitten controllers create their machine in Init and
// skip both steps while the character is paused.
#include "engine/core/Component.h"
#include "game/island/ActionMachine.h"

#include <memory>

class Character;

class CharaControllerBase : public engine::Behaviour {
public:
    ~CharaControllerBase() override;

    engine::Ref<Character> chara;
    std::unique_ptr<ActionMachine> actionMachine;

    ::Character* GetCharacter() const { return chara.get(); }
    ActionMachine* ActMachine() const { return actionMachine.get(); }

    // Takes the Character of the same object; subclasses then create their machine.
    virtual void Init();
    void Update() override;
    void FixedUpdate() override;

protected:
    // The character is paused: its controller does not step.
    bool IsPaused() const;
};
