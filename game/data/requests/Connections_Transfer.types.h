#pragma once
// Records and forward declarations the social link, tasks and account transfer operations name.
#include "game/framework/scenes/TransferData.h"
#include "game/framework/scenes/TypeTransferWay.h"

#include <cstdint>

class TaskListData;
