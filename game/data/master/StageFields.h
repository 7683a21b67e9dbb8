#pragma once
// The fields a stage's master row and the stage part of the puzzle_start answer (and the
// next stage of puzzle_finish) have in common, in the server's order.
#include <string>

class StageFields {
public:
    int category = 0;  // PuzzleCategory: 1 main, 2 cat (timed), 3 event, 101 hard mode
    int event_id = 0;
    int stage_id = 0;
    std::string quest_name;
    int difficulty = 0;
    std::string continue_id;
    int story_id = 0;
    int first_reward_free_credit = 0;
    int reward_coin = 0;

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
    }
};
