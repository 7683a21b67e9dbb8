#pragma once
// The concrete island character.
#include "game/island/CharacterBase.h"

class Character : public CharacterBase {
public:
    void Init(int charaID, engine::Vector3 pos, bool isPlayer) override;
    // The agent has a velocity (it walks, or it is being pushed).
    bool IsMoving() const;
    // The master row's voice pattern (CatVoice), 0 without a row.
    int VoicePattern() const;
};
