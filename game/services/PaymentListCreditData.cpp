/*
 * Registers the shop price row with the data store's record binding.
 */
#include "game/services/PaymentListCreditData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(PaymentListCreditData);
