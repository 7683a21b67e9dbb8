#pragma once
// The ranking rewards still to show; set by the client from a non-empty
// present_ranking_reward answer.
#include "game/data/requests/StoryFinishData.h"
#include "game/data/store/ServerData.h"

#include <memory>
#include <vector>

class PresentRankingRewardData : public ServerData {
public:
    std::vector<std::shared_ptr<StoryFinishData>> reward;

    template <class V>
    void Fields(V& v) {
        v("reward", reward);
    }
};
