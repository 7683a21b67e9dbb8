#pragma once
// One island area, in ascending order of to_task_id: the current area is the last row
// whose to_task_id is at most the latest task.
#include "game/data/store/ServerData.h"

#include <string>

class MasterArea : public ServerData {
public:
    int id = 0;
    std::string name;
    int to_task_id = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("to_task_id", to_task_id);
    }
};
