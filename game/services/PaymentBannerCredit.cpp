/*
 * Registers the coin shop's banner record with the data store's record binding.
 */
#include "game/services/PaymentBannerCredit.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(PaymentBannerCredit);
