#pragma once
// The answer of puzzle_finish: what a won play earned.
#include "game/data/requests/PuzzleStart.h"
#include "game/data/store/ServerData.h"

#include <memory>
#include <string>
#include <vector>

class PuzzleFinish : public ServerData {
public:
    class Chara {
    public:
        int chara_id = 0;
        int lv = 0;
        int exp = 0;
        int exp_after = 0;
        int lv_after = 0;
        bool is_lvmax = false;
        bool is_released = false;
        std::string release_end_date;
        template <class V>
        void Fields(V& v) {
            v("chara_id", chara_id);
            v("lv", lv);
            v("exp", exp);
            v("exp_after", exp_after);
            v("lv_after", lv_after);
            v("is_lvmax", is_lvmax);
            v("is_released", is_released);
            v("release_end_date", release_end_date);
        }
    };
    // An object triple, as in the start answer.
    using Reward = PuzzleStart::Obj;
    // The stage that follows: the same row as the stage of the start answer.
    using NextStage = PuzzleStart::Stage;

    int score = 0;
    int bonus_score = 0;
    int high_score = 0;
    bool high_score_renew = false;
    std::shared_ptr<Chara> chara;
    std::vector<Reward> reward;
    int open_story_id = 0;
    // Missing when no stage follows.
    std::shared_ptr<NextStage> next_stage;
    bool is_force_to_main = false;

    template <class V>
    void Fields(V& v) {
        v("score", score);
        v("bonus_score", bonus_score);
        v("high_score", high_score);
        v("high_score_renew", high_score_renew);
        v("chara", chara);
        v("reward", reward);
        v("open_story_id", open_story_id);
        v("next_stage", next_stage);
        v("is_force_to_main", is_force_to_main);
    }
};
