#pragma once
// What stories need of the island's characters (CharaManager).
#include "engine/math/Math.h"

class IStoryCharacters {
public:
    virtual ~IStoryCharacters() = default;
    // 1 the cats, 2 the player-type characters (player, avatar, maid), anything else all.
    virtual void HideChara(int option) = 0;
    // Shows every character, also those hidden by an earlier option.
    virtual void ShowChara() = 0;
    // Sets every player-type character to the ground point (CharacterBase::SetPos).
    virtual void SetPlayerCharasPos(engine::Vector3 pos) = 0;
};
