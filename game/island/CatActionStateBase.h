#pragma once
// The base of every cat state: each frame, after the state's own work, a cat that is being
// moved (pushed by another character, or sent somewhere) switches to its move state.
#include "game/island/ActionStateBase.h"

class CatActionStateBase : public ActionStateBase {
public:
    using ActionStateBase::ActionStateBase;
    void Update() override;

protected:
    void MoveCheck();
};
