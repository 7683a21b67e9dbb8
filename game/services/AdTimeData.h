#pragma once
// When the bonus video may be watched again (ad_reward_interval).
#include "game/data/store/ServerData.h"

#include <string>

class AdTimeData : public ServerData {
public:
    std::string lastGetAdRewardAt;  // date of the last bonus
    int durationToNextReward = 0;   // milliseconds until the next bonus

    template <class V>
    void Fields(V& v) {
        v("lastGetAdRewardAt", lastGetAdRewardAt);
        v("durationToNextReward", durationToNextReward);
    }
};
