#pragma once
// One cat of the cat master table.
#include "game/data/store/ServerData.h"

#include <string>

// Which voice list a tapped cat uses (the sound service plays it).
enum class CatVoice : int { Male = 1, Female = 2, Kitten = 3 };
enum class Motion3DType : int { Cat = 0, Kitty = 1 };

class MasterCharacter : public ServerData {
public:
    int id = 0;
    std::string kind_name;
    std::string name;
    std::string profile;  // "\n" (backslash, n) marks a line break
    int naming_level = 0;  // 0: the player cannot name the cat
    int max_level = 0;
    int event_id = 0;
    int flag_buy = 0;  // 1: sold in the cat shop
    int coin = 0;
    std::string condition;
    int time_schedule = 0;
    int story_id = 0;
    int voice_pattern = 0;
    int flag_display = 0;  // 0: hidden from the cat list until owned
    int copyright_id = 0;
    int motion_type = 0;

    ::CatVoice CatVoice() const { return static_cast<::CatVoice>(voice_pattern); }
    Motion3DType MotionType() const { return static_cast<Motion3DType>(motion_type); }

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("kind_name", kind_name);
        v("name", name);
        v("profile", profile);
        v("naming_level", naming_level);
        v("max_level", max_level);
        v("event_id", event_id);
        v("flag_buy", flag_buy);
        v("coin", coin);
        v("condition", condition);
        v("time_schedule", time_schedule);
        v("story_id", story_id);
        v("voice_pattern", voice_pattern);
        v("flag_display", flag_display);
        v("copyright_id", copyright_id);
        v("motion_type", motion_type);
    }
};
