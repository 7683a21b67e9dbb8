/*
 * Registers RankingSetEventData, the event ranking answer, with the record binding.
 */
#include "game/data/requests/RankingSetEventData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(RankingSetEventData);
