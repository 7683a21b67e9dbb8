#include "game/meta/EventInfoListData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(EventInfoListData);
