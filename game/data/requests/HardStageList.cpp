/*
 * Registers the outer HardStageList record; its nested types are not named here.
 */
#include "game/data/requests/HardStageList.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(HardStageList);
