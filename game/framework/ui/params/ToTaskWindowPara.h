#pragma once
// MapTaskWindow: whether new tasks arrived.

#include "game/framework/ui/WindowParameter.h"

class ToTaskWindowPara : public WindowParameter {
public:
    explicit ToTaskWindowPara(bool isNew) : IsNew(isNew) {}
    bool IsNew = false;
};
