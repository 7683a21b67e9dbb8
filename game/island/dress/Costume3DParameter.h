#pragma once
// On an island 3D cat: the cat's master row and the costume its model was built with, so
// the character manager can tell when the cat must be rebuilt in another costume.
#include "engine/core/Component.h"

#include <memory>

class MasterCharacter;

class Costume3DParameter : public engine::Behaviour {
public:
    std::shared_ptr<MasterCharacter> mstChara;
    int costumeId = 0;

    void Init(std::shared_ptr<MasterCharacter> mst, int costume) {
        mstChara = std::move(mst);
        costumeId = costume;
    }
    bool IsChange(int costume) const { return costume != costumeId; }
};
