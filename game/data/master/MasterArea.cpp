/*
 * Registers the area row type; its columns are bound by the header's Fields.
 */
#include "game/data/master/MasterArea.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(MasterArea);
