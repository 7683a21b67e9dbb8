/*
 * Registers the puzzle item row type, which carries data only.
 */
#include "game/data/master/MasterItem.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(MasterItem);
