/*
 * Registers TutorialStatusData, the pending tutorial list, with the record binding.
 */
#include "game/data/requests/TutorialStatusData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(TutorialStatusData);
