#pragma once
// The mood of a player-type character: none.
#include "game/island/IMoodChange.h"

class EmptyMood : public IMoodChange {
public:
    void ChangeMood() override {}
};
