/*
 * Registers StoryFinishData, the story reward popup, with the record binding.
 */
#include "game/data/requests/StoryFinishData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(StoryFinishData);
