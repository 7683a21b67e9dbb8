/*
 * Registers TitleInitData, the title_init answer, with the record binding.
 */
#include "game/data/requests/TitleInitData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(TitleInitData);
