/*
 * Registers the task row type, shared by both task categories.
 */
#include "game/data/master/MasterTask.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(MasterTask);
