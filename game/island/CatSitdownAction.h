#pragma once
// A cat sits down for its sitting time and stands up again; the last StandUp_AniTime seconds play the getting-up clip.
#include "game/island/CatActionStateBase.h"

class CatSitdownAction : public CatActionStateBase {
public:
    explicit CatSitdownAction(ActionMachine* machine) : CatActionStateBase(ActionState::CatSitdown, machine) {}
    float _actTime = 0;
    float sitTime = 0;

    void Enter() override;
    void Update() override;
    ActionState IsCanTransform() override { return _actTime > 0 ? State : ActionState::CatIdle; }
};
