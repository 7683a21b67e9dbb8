/*
 * Registers the GoodsData record through the binding macro, nothing more.
 */
#include "game/data/requests/GoodsData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(GoodsData);
