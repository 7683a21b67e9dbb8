/*
 * Registers the advert offer row type, which carries data only.
 */
#include "game/data/master/MasterTaskAdvertisementSetting.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(MasterTaskAdvertisementSetting);
