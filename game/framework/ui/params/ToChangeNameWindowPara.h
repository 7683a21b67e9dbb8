#pragma once
// MapChangeNameWindow: whose name is changed, and where the new name goes (set by the caller).

#include "game/framework/ui/WindowParameter.h"

class ToChangeNameWindowPara : public WindowParameter {
public:
    enum class ChangeNameState : int { UserName = 0, CatName = 1 };
    ToChangeNameWindowPara(ChangeNameState state, int catId) : State(state), CatID(catId) {}
    ChangeNameState State = ChangeNameState::UserName;
    StringParameterDel OnChangeName;
    int CatID = 0;
};
