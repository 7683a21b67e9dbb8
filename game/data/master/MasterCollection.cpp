/*
 * Registers the collectible row type, a plain record with one enum conversion.
 */
#include "game/data/master/MasterCollection.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(MasterCollection);
