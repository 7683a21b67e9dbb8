#pragma once
// The island's characters: the avatar, the maid and the cats at home. This holds what
// the island's driver hands it and the list of player-type characters that taps on map
// objects reach; placing the characters comes with them.
#include "engine/core/Component.h"
#include "game/island/PlayerController.h"

#include <vector>

class MapObjManager;

namespace MapControl {
class MapCameraController;
}

class CharaManager : public engine::Behaviour {
public:
    engine::Ref<MapControl::MapCameraController> cameraController;
    engine::Ref<MapObjManager> mapObjManager;
    // The player-type characters in load order: the avatar first, then the maid.
    std::vector<engine::Ref<PlayerController>> Player;

    // Once, from the island's driver, after the map objects exist.
    void Init(MapControl::MapCameraController* cameraController, MapObjManager* mapObjManager);
};
