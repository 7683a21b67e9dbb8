#pragma once
// MapTakeCatWindow: the cat to give a treat to (none when its master row is missing).
#include "game/data/master/MasterCharacter.h"
#include "game/framework/ui/WindowParameter.h"

#include <memory>

class MapTakeCatWindowParam : public WindowParameter {
public:
    std::shared_ptr<MasterCharacter> chara;
};
