#pragma once
// One reward popup of a finished story (story_finish) or of a ranking reward
// (present_ranking_reward).
#include "game/data/requests/ObjData.h"
#include "game/data/store/ServerData.h"

#include <string>
#include <vector>

class StoryFinishData : public ServerData {
public:
    std::string title;
    std::string comment;
    bool is_character = false;  // the first reward is a cat, shown alone with its picture
    std::vector<ObjData> reward_list;

    template <class V>
    void Fields(V& v) {
        v("title", title);
        v("comment", comment);
        v("is_character", is_character);
        v("reward_list", reward_list);
    }
};
