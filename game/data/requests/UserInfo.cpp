/*
 * Registers UserInfo, the player's record, with the record binding.
 */
#include "game/data/requests/UserInfo.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(UserInfo);
