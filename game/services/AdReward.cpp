/*
 * Registers the AdReward record type through the store's record binding.
 */
#include "game/services/AdReward.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(AdReward);
