/*
 * Registers StageList, the stage row, with the record binding.
 */
#include "game/data/requests/StageList.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(StageList);
