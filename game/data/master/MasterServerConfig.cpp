/*
 * Registers the server setting row type, whose values stay text here.
 */
#include "game/data/master/MasterServerConfig.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(MasterServerConfig);
