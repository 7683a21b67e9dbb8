#pragma once
// One cat the player owns (character_list), with the operations the island, the cat
// windows, the story texts and the puzzle's score bonus use.
#include "game/data/requests/CatSnackStatus.h"
#include "game/data/store/ServerData.h"
#include "game/island/CatStatus.h"

#include <string>
#include <type_traits>

enum class CatMoodKind : int;

class CharacterList : public ServerData {
public:
    // The placeholder of a cat's name in texts; {0} is the master id without padding.
    static constexpr const char* CAT_NAME = "#cat_{0}name#";

    int master_id = 0;
    std::string name;  // as stored by the server; Name() is what the player sees
    int status = 0;    // CatStatus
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
    int costume_id = 0;   // equipment master id of the worn costume; 0 for none
    bool is_choise = false;
    int status_puzzle_chara = 0;  // CatSnackStatus

    // The stored name as a localisation term; the stored name itself without one.
    std::string Name() const;
    ::CatStatus CatStatus() const { return static_cast<::CatStatus>(status); }
    CatMoodKind Mood() const;
    LumoraProject::CatSnackStatus TakeStatus() const {
        return static_cast<LumoraProject::CatSnackStatus>(status_puzzle_chara);
    }
    int NextLevelActivity() const { return next_level_activity; }
    // At home and allowed as a partner (a cat on an adventure never is).
    bool IsTakeCat() const;
    // The mood's bonus rate (hundredths of a percent): PUZZLE_LEVEL_BONUS_RATE when in a
    // good mood, else 0.
    int ValueAddBonus() const;

    // The text with every "#cat_<id>name#" of the cat master table replaced by the owned
    // cat's name, or the master name for a cat not owned.
    static std::string FetchCatName(const std::string& text);
    // Whether some cat of the shop (flag_buy 1) is not owned yet.
    static bool IsBuyChara();
    // The summed score_bonus (hundredths of a percent) of the cat's worn equipment; 0
    // while no cat list is stored.
    static int ValueAddEquipBonus(int charaID);
    // The cat's score bonus in whole percent: mood, level and worn items, each part
    // rounded (halves to even) before it is added. Only the integer form exists.
    template <class T>
    static T ValueCharaBonus(int charaID) {
        static_assert(std::is_same_v<T, int>, "the cat bonus exists in whole percent only");
        return ValueCharaBonusInt(charaID);
    }
    // x hundredths of a percent in whole percent: float(x) * 0.01, halves to even.
    static int PercentOf(int hundredths);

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
        v("costume_id", costume_id);
        v("is_choise", is_choise);
        v("status_puzzle_chara", status_puzzle_chara);
    }

private:
    static int ValueCharaBonusInt(int charaID);
};
