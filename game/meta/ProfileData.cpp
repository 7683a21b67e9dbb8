/*
 * Registers the profile card record, whose equipment_set may be null.
 */
#include "game/meta/ProfileData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(ProfileData);
