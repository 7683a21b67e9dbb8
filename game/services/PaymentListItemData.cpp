/*
 * Registers the stage item price with the data store's record binding.
 */
#include "game/services/PaymentListItemData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(PaymentListItemData);
