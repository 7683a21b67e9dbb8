/*
 * Registers the record type for one friend entry with the record binding.
 */
#include "game/meta/FriendListData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(FriendListData);
