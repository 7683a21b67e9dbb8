/*
 * Registers the stage row type, which combines shared and master-only fields.
 */
#include "game/data/master/MasterStage.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(MasterStage);
