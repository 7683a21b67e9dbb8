/*
 * Registers the record type for a login stamp card with the record binding.
 */
#include "game/meta/LoginBonusStampData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(LoginBonusStampData);
