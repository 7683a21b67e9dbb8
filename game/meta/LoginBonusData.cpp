/*
 * Registers the record type for a granted login bonus with the record binding.
 */
#include "game/meta/LoginBonusData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(LoginBonusData);
