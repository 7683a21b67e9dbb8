/*
 * Registers the credited-purchase record with the data store's record binding.
 */
#include "game/services/PaymentData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(PaymentData);
