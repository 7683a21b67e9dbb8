#pragma once
// The details of one event (event_info): its periods, the stage Play opens, the player's
// points and the reward sheets.
#include "game/data/requests/StageList.h"
#include "game/data/store/ServerData.h"
#include "game/meta/EventTypes.h"
#include "game/meta/Reward.h"

#include <memory>
#include <string>
#include <vector>

class EventInfoData : public ServerData {
public:
    int id = 0;
    int type = 0;  // 10 big, 20-23 small, 30-31 middle
    std::string name;
    std::string rule;
    std::string from_date;   // "yyyy-MM-dd HH:mm:ss", server time
    std::string to_date;
    std::string info_start;  // carried, never consulted
    std::string info_end;    // results stay visible until then
    int cost = 0;
    std::string banner;
    std::string banner_path;
    bool is_clear = false;
    // Missing once every stage of the event is cleared.
    std::shared_ptr<StageList> next_stage;
    int current_reward_point = 0;
    std::vector<Reward> reward;
    int target_object_id = 0;
    int total_point_all_user = 0;

    LumoraProject::EventType evntType() const { return EventKindOfCode(type); }
    ::SmallEventType smallEventType() const { return SmallEventTypeOfCode(type); }
    ::MiddleEventType middleEventType() const { return MiddleEventTypeOfCode(type); }

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("type", type);
        v("name", name);
        v("rule", rule);
        v("from_date", from_date);
        v("to_date", to_date);
        v("info_start", info_start);
        v("info_end", info_end);
        v("cost", cost);
        v("banner", banner);
        v("banner_path", banner_path);
        v("is_clear", is_clear);
        v("next_stage", next_stage);
        v("current_reward_point", current_reward_point);
        v("reward", reward);
        v("target_object_id", target_object_id);
        v("total_point_all_user", total_point_all_user);
    }
};
