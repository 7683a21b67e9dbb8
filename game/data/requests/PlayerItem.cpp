/*
 * Registers PlayerItem's item row with the record binding at start-up.
 */
#include "game/data/requests/PlayerItem.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(PlayerItem);
