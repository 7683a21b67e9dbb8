/*
 * Registers the record type for ranking reward brackets with the record binding.
 */
#include "game/meta/EventRankingRewardData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(EventRankingRewardData);
