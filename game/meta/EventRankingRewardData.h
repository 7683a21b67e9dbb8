#pragma once
// One reward bracket of a ranking event (event_ranking_reward): the ranks from rank_from
// to rank_to earn obj_list.
#include "game/data/requests/ObjData.h"
#include "game/data/store/ServerData.h"

#include <vector>

class EventRankingRewardData : public ServerData {
public:
    int event_id = 0;
    int group_id = 0;
    int reward_id = 0;
    int rank_from = 0;
    int rank_to = 0;  // equal to rank_from for a single rank
    std::vector<ObjData> obj_list;

    template <class V>
    void Fields(V& v) {
        v("event_id", event_id);
        v("group_id", group_id);
        v("reward_id", reward_id);
        v("rank_from", rank_from);
        v("rank_to", rank_to);
        v("obj_list", obj_list);
    }
};
