#pragma once
// The task list the island's heads-up display opens from its task button is the task
// window itself; this name is kept for that caller:
//   ui->Open<MapTaskListWindow>(std::make_shared<ToTaskWindowPara>(false));
// opens the window named "MapTaskWindow".
#include "game/meta/MapTaskWindow.h"

using MapTaskListWindow = MapTaskWindow;
