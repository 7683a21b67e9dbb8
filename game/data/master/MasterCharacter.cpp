/*
 * Registers the cat row type; its enum conversions are inline in the header.
 */
#include "game/data/master/MasterCharacter.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(MasterCharacter);
