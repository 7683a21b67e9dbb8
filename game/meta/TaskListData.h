#pragma once
// One row of the player's task list (task_list).
#include "game/data/store/ServerData.h"

#include <string>

class TaskListData : public ServerData {
public:
    int category = 0;
    int event_id = 0;
    int task_id = 0;
    std::string title;
    int payment_type = 0;
    int cost = 0;
    int story_id = 0;
    std::string end_date;
    bool can_progress = false;
    int chara_level = 0;
    int action_type = 0;
    int movie_id = 0;

    template <class V>
    void Fields(V& v) {
        v("category", category);
        v("event_id", event_id);
        v("task_id", task_id);
        v("title", title);
        v("payment_type", payment_type);
        v("cost", cost);
        v("story_id", story_id);
        v("end_date", end_date);
        v("can_progress", can_progress);
        v("chara_level", chara_level);
        v("action_type", action_type);
        v("movie_id", movie_id);
    }
};
