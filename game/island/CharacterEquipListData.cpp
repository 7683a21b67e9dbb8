#include "game/island/CharacterEquipListData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(CharacterEquipListData);
