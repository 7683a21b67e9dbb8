#pragma once
// How the puzzle asks the cat on screen to play an animation. The cat display sets the
// two hooks when it starts; without a cat display the requests are only remembered.
#include <functional>
#include <string>

class PuzzleCatAni {
public:
    static constexpr const char* Ani_Cat_Idle = "idle";
    static constexpr const char* Ani_Cat_LastMinute = "lastMinute";
    static constexpr const char* Ani_Cat_Sad = "sad1";
    static constexpr const char* Ani_Cat_Surprise = "surpriseOnce";
    static constexpr const char* Ani_Cat_Skill_Idle = "skill_idle";
    static constexpr const char* Ani_Cat_LastBonus = "lastBonus";

    // (animation, cat id as text ("-1": no cat), blend seconds)
    static inline std::function<void(const std::string&, const std::string&, float)> PlayHook;
    static inline std::function<std::string()> CurrentHook;

    static void Play(const std::string& ani, float blend = 0.1f) {
        last_ = ani;
        if (PlayHook) PlayHook(ani, catId_, blend);
    }
    static std::string Current() { return CurrentHook ? CurrentHook() : last_; }
    static void SetCatID(int catId) { catId_ = std::to_string(catId); }
    static void Clear() {
        last_.clear();
        catId_ = "-1";
    }

private:
    static inline std::string last_;
    static inline std::string catId_ = "-1";
};
