#include "game/meta/TaskListData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(TaskListData);
