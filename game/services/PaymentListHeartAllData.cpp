/*
 * Registers the heart refill price with the data store's record binding.
 */
#include "game/services/PaymentListHeartAllData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(PaymentListHeartAllData);
