/*
 * Registers RewardInfoData, the reward popup record, with the record binding.
 */
#include "game/data/requests/RewardInfoData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(RewardInfoData);
