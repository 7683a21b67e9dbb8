#pragma once
// One task. category 1: the main tasks, done in task_id order; category 2: a cat's own
// story episodes (event_id is the cat's master id, cost the cat level that opens it).
#include "game/data/store/ServerData.h"

#include <string>

class MasterTask : public ServerData {
public:
    int category = 0;
    int event_id = 0;
    int task_id = 0;
    std::string title;  // may name cats with "#cat_{id}name#"
    int payment_type = 0;
    int cost = 0;
    int story_id = 0;

    template <class V>
    void Fields(V& v) {
        v("category", category);
        v("event_id", event_id);
        v("task_id", task_id);
        v("title", title);
        v("payment_type", payment_type);
        v("cost", cost);
        v("story_id", story_id);
    }
};
