#pragma once
// One action of a character (idle, walk, sit, ...). Its machine starts it with Init and
// Enter, steps it each frame and physics step, asks it each frame which state should run
// now, and quits it when another takes over. Durations are drawn when the state starts
// and count down by the scaled frame time.
#include "game/island/ActionState.h"
#include "game/island/ActionStateParameter.h"
#include "game/island/AniController.h"

#include <memory>

class ActionMachine;
class BaseActionData;
class CatActionData;
class CharaActionData;
class Character;

class ActionStateBase {
public:
    using Para = std::shared_ptr<ActionStateParameter>;

    ActionStateBase(ActionState state, ActionMachine* machine) : State(state), am(machine) {}
    virtual ~ActionStateBase() = default;

    const ActionState State;
    ActionMachine* const am;
    Para lastStatePara;

    // Typed views of what the machine drives (null when absent or of another kind).
    Character* chara() const;
    AniController* aniController() const;
    BaseActionData* AData() const;
    CharaActionData* playerAData() const;
    CatActionData* catAData() const;

    virtual void Init(Para asp) { lastStatePara = std::move(asp); }
    virtual void Enter() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual Para Quit() { return std::make_shared<ActionStateParameter>(State); }
    // The state the machine should be in now; its own State means stay.
    virtual ActionState IsCanTransform() { return State; }

protected:
    // Counts a remaining time down by the frame time while it is above 0.
    static void CountDown(float& t);
    // The character's agent has a velocity.
    bool IsMoving() const;
    float SquaredSpeed() const;
    // The clip the character's animation controller last played, and playing one.
    using Clip = ::AniController::Clip;
    Clip NowClip() const;
    void Play(Clip clip, float transitionDuration) const;
    // Starts the agent walking at the character's speed: to the parameter's position when
    // it has one, else to a random point near the centre of the character's area.
    void WalkToGivenOrNearbyPos(const Para& asp) const;
};
