/*
 * Registers the take-over answer with the record binding by type.
 */
#include "game/framework/scenes/TransferData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(TransferData);
