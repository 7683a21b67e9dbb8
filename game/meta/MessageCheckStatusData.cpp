/*
 * Registers the one-int record that Status() reads as a BottleMailStatus.
 */
#include "game/meta/MessageCheckStatusData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(MessageCheckStatusData);
