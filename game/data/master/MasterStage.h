#pragma once
// One puzzle stage. category: 1 main, 2 cat (timed), 3 event, 101 hard mode.
#include "game/data/store/ServerData.h"

#include <string>

enum class KindPuzzleDifficulty : int { easy = 0, difficult = 1 };

class MasterStage : public ServerData {
public:
    int category = 0;
    int event_id = 0;
    int stage_id = 0;
    std::string quest_name;
    int difficulty = 0;
    std::string continue_id;
    int story_id = 0;
    int first_reward_free_credit = 0;
    int reward_coin = 0;
    int top_background_id = 0;
    int middle_background_id = 0;
    int bottom_background_id = 0;

    KindPuzzleDifficulty Difficulty() const { return static_cast<KindPuzzleDifficulty>(difficulty); }

    template <class V>
    void Fields(V& v) {
        v("category", category);
        v("event_id", event_id);
        v("stage_id", stage_id);
        v("quest_name", quest_name);
        v("difficulty", difficulty);
        v("continue_id", continue_id);
        v("story_id", story_id);
        v("first_reward_free_credit", first_reward_free_credit);
        v("reward_coin", reward_coin);
        v("top_background_id", top_background_id);
        v("middle_background_id", middle_background_id);
        v("bottom_background_id", bottom_background_id);
    }
};
