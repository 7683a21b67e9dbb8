#pragma once
// One reward sheet of an event: it covers the points from before_reward_point to
// next_reward_point and earns its first next_reward_obj at the end.
#include "game/data/requests/NextRewardObj.h"
#include "game/meta/EventTypes.h"

#include <vector>

class Reward {
public:
    bool is_next_reward = false;  // the sheet the event window opens on
    int before_reward_point = 0;
    int next_reward_point = 0;
    std::vector<NextRewardObj> next_reward_obj;
    int ui_type = 0;

    EventRewardSheetType UIType() const { return static_cast<EventRewardSheetType>(ui_type); }

    template <class V>
    void Fields(V& v) {
        v("is_next_reward", is_next_reward);
        v("before_reward_point", before_reward_point);
        v("next_reward_point", next_reward_point);
        v("next_reward_obj", next_reward_obj);
        v("ui_type", ui_type);
    }
};
