/*
 * Registers the tracking row type, which has no logic of its own.
 */
#include "game/data/master/MasterAdjustTrack.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(MasterAdjustTrack);
