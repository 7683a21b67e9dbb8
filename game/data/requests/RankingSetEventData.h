#pragma once
// An event's ranking (ranking_set_event): the rows in the server's order and the user's
// own row; a row of all with my's user_id is the user's.
#include "game/data/requests/RankingData.h"
#include "game/data/store/ServerData.h"

#include <memory>
#include <vector>

class RankingSetEventData : public ServerData {
public:
    int count = 0;
    std::vector<RankingData> all;
    // Missing when the answer has no row for the user.
    std::shared_ptr<RankingData> my;

    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("all", all);
        v("my", my);
    }
};
