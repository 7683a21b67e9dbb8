/*
 * Registers the costume part row type; its kind and condition tests are inline.
 */
#include "game/data/master/MasterCharacterEquipment.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(MasterCharacterEquipment);
