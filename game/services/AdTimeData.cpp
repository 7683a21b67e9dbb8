/*
 * Registers the AdTimeData record type through the store's record binding.
 */
#include "game/services/AdTimeData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(AdTimeData);
