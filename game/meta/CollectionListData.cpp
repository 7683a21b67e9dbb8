/*
 * Registers the record type for owned collection items with the record binding.
 */
#include "game/meta/CollectionListData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(CollectionListData);
