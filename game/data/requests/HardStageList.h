#pragma once
// One page (group) of hard-mode stages (stage_list_hard_by_group).
#include "game/data/requests/ObjData.h"
#include "game/data/store/ServerData.h"

#include <memory>
#include <vector>

class HardStageList : public ServerData {
public:
    // One star threshold of a stage.
    class Star : public ServerData {
    public:
        bool is_achived = false;
        int target_score = 0;

        template <class V>
        void Fields(V& v) {
            v("is_achived", is_achived);
            v("target_score", target_score);
        }
    };

    class Stage : public ServerData {
    public:
        int category = 0;
        int event_id = 0;
        int stage_id = 0;
        int stage_file_id = 0;  // the stage file to load; 0 or less: the file of stage_id
        int high_score = 0;
        int turn_minus = 0;  // moves taken off the stage file's move count
        int target_score = 0;
        bool can_play = false;  // false while the stage is locked
        std::vector<std::shared_ptr<Star>> score;  // the three thresholds in star order

        template <class V>
        void Fields(V& v) {
            v("category", category);
            v("event_id", event_id);
            v("stage_id", stage_id);
            v("stage_file_id", stage_file_id);
            v("high_score", high_score);
            v("turn_minus", turn_minus);
            v("target_score", target_score);
            v("can_play", can_play);
            v("score", score);
        }
    };

    class Reward {
    public:
        int status = 0;  // 1: earned and not yet shown, 2: already received
        ObjData obj;

        template <class V>
        void Fields(V& v) {
            v("status", status);
            v("obj", obj);
        }
    };

    // Empty or missing: the page has nothing to show.
    std::vector<std::shared_ptr<Stage>> stage_list;
    int target_score_count = 0;
    int achived_score_count = 0;
    int normal_max_stage_id = 0;
    int max_stage_id = 0;
    int max_group_id = 0;  // the highest page the player may open
    std::shared_ptr<Reward> reward;

    template <class V>
    void Fields(V& v) {
        v("stage_list", stage_list);
        v("target_score_count", target_score_count);
        v("achived_score_count", achived_score_count);
        v("normal_max_stage_id", normal_max_stage_id);
        v("max_stage_id", max_stage_id);
        v("max_group_id", max_group_id);
        v("reward", reward);
    }
};
