/*
 * Registers the bottle record, whose plain int type is read through Type().
 */
#include "game/meta/MessageReceiveData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(MessageReceiveData);
