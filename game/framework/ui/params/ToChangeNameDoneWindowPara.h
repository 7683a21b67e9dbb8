/*
 * Carries the name as a string of its own, independent of the caller's copy.
 */
#pragma once
// MapChangeNameDoneWindow: the new name.
#include <string>
#include "game/framework/ui/WindowParameter.h"

class ToChangeNameDoneWindowPara : public WindowParameter {
public:
    explicit ToChangeNameDoneWindowPara(std::string name) : Name(std::move(name)) {}
    std::string Name;
};
