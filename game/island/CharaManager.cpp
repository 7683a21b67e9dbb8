#include "game/island/CharaManager.h"

#include "game/island/MapCameraController.h"
#include "game/island/MapObjManager.h"

LUMORA_REGISTER(CharaManager);

void CharaManager::Init(MapControl::MapCameraController* camera, MapObjManager* objects) {
    Player.clear();
    cameraController = camera;
    mapObjManager = objects;
}
