/*
 * Registers UserNewsPopupData, the banner id list, with the record binding.
 */
#include "game/data/requests/UserNewsPopupData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(UserNewsPopupData);
