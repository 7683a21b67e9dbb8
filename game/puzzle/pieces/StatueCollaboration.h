#pragma once
// The collaboration statue: the same shapes and rules as the statue, with its own pictures
// and its own mission target.
#include "game/puzzle/pieces/Statue.h"

class StatueCollaboration : public Statue {
protected:
    const char* KindName() const override { return "StatueCollaboration"; }
};
