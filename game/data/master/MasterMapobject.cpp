/*
 * Registers the island object row type, which carries data only.
 */
#include "game/data/master/MasterMapobject.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(MasterMapobject);
