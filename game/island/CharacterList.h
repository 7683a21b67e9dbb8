#pragma once
// One cat the player owns (character_list).
#include "game/data/store/ServerData.h"

#include <string>

class CharacterList : public ServerData {
public:
    int master_id = 0;
    std::string name;
    int status = 0;  // CatStatus
    int level = 0;
    int exp = 0;
    std::string release_end;
    std::string appear_end;
    int time_schedule = 0;
    int force_release_end_cost = 0;
    int force_appear_cost = 0;
    int next_level_activity = 0;
    bool is_set = false;  // comes along into the next puzzle
    int bonus_level = 0;  // CatMoodKind: 0 common, 10 good
    bool is_choise = false;
    int status_puzzle_chara = 0;

    // The summed score_bonus (hundredths of a percent) of the cat's worn equipment; 0
    // while no cat list is stored.
    static int ValueAddEquipBonus(int charaID);

    template <class V>
    void Fields(V& v) {
        v("master_id", master_id);
        v("name", name);
        v("status", status);
        v("level", level);
        v("exp", exp);
        v("release_end", release_end);
        v("appear_end", appear_end);
        v("time_schedule", time_schedule);
        v("force_release_end_cost", force_release_end_cost);
        v("force_appear_cost", force_appear_cost);
        v("next_level_activity", next_level_activity);
        v("is_set", is_set);
        v("bonus_level", bonus_level);
        v("is_choise", is_choise);
        v("status_puzzle_chara", status_puzzle_chara);
    }
};
