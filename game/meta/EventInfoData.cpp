/*
 * Registers the record type for one event's details with the record binding.
 */
#include "game/meta/EventInfoData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(EventInfoData);
