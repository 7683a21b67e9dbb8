#pragma once
// The controller of a player-type character on the island (the avatar, the maid). Taps
// on map objects reach it; the walking and the actions come with the characters.
#include "engine/core/Component.h"

class MapObj;

class PlayerController : public engine::Behaviour {
public:
    // A map object was tapped: the avatar reacts to it.
    virtual void OnClickMapObj(MapObj* m);
};
