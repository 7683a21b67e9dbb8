#pragma once
// One story; episode_obj is the scenario name, to which the story player puts "boy_"
// or "girl_" in front.
#include "game/data/store/ServerData.h"

#include <string>

class MasterStory : public ServerData {
public:
    int id = 0;
    int category = 0;
    int class_id = 0;
    int episode_id = 0;
    std::string episode_obj;
    std::string title;
    int reward_id = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("category", category);
        v("class_id", class_id);
        v("episode_id", episode_id);
        v("episode_obj", episode_obj);
        v("title", title);
        v("reward_id", reward_id);
    }
};
