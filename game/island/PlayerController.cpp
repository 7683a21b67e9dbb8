#include "game/island/PlayerController.h"

#include "game/island/MapObj.h"

LUMORA_REGISTER(PlayerController);

void PlayerController::OnClickMapObj(MapObj*) {}
