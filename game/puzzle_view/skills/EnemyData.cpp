/*
 * Registers EnemyData as a record type with the data store.
 */
#include "game/puzzle_view/skills/EnemyData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(EnemyData);
