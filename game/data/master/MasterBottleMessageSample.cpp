/*
 * Registers the row type whose single column is a list of texts.
 */
#include "game/data/master/MasterBottleMessageSample.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(MasterBottleMessageSample);
