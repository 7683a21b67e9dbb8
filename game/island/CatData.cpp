/*
 * Registers the cat record, whose keys are listed in its Fields.
 */
#include "game/island/CatData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(CatData);
