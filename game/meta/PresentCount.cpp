/*
 * Registers the record that holds the count of waiting presents.
 */
#include "game/meta/PresentCount.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(PresentCount);
