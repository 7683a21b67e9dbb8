/*
 * Registers the record that holds the list of ranking rewards.
 */
#include "game/meta/PresentRankingRewardData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(PresentRankingRewardData);
