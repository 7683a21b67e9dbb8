#pragma once
// What one watched bonus video granted (ad_reward).
#include "game/data/requests/RewardData.h"
#include "game/data/store/ServerData.h"

#include <vector>

class AdReward : public ServerData {
public:
    std::vector<RewardData> rewards;

    template <class V>
    void Fields(V& v) {
        v("rewards", rewards);
    }
};
