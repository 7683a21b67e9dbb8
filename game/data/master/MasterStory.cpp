/*
 * Registers the story row type, which carries data only.
 */
#include "game/data/master/MasterStory.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(MasterStory);
