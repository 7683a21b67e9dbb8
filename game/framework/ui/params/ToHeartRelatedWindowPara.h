/*
 * Lets one window serve both heart actions; the constructor has no default, so each caller must
 * name the type.
 */
#pragma once
// FriendHeartRelatedWindow: asking for hearts or sending them.

#include "game/framework/ui/WindowParameter.h"

class ToHeartRelatedWindowPara : public WindowParameter {
public:
    enum class TypeActionForHeart : int { None = 0, ASK = 1, SEND = 2 };
    explicit ToHeartRelatedWindowPara(TypeActionForHeart type) : Type(type) {}
    TypeActionForHeart Type = TypeActionForHeart::None;
};
