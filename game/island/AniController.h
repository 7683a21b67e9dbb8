#pragma once
// Plays a character's animator states by name with a cross-fade. The clip names are the
// animator's state names, spelled as the characters' controllers spell them (Cat_ldle
// with a lower-case L).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

#include <string_view>

class AniController : public engine::Behaviour {
public:
    enum class Clip : int {
        Idle = 0,
        Walk = 1,
        Sitdown = 2,
        Sitting = 3,
        Standup = 4,
        Liedown = 5,
        Sleeping = 6,
        Wakeup = 7,
        Singing = 8,
        Reading = 9,
        Cat_ldle = 10,
        Cat_Walk = 11,
        Cat_Sitdown = 12,
        Cat_Grooming = 13,
        Cat_Standup = 14,
        Cat_Liedown = 15,
        Cat_Sleeping = 16,
        Cat_Wakeup = 17,
        Cat_Eating = 18,
    };

    engine::Ref<engine::Animator> animator;
    float speedWhenPause = 1;
    Clip NowClip = Clip::Idle;

    static std::string_view ClipName(Clip clip);

    void Init();
    void Play(Clip clip, float transitionDuration);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("animator", animator);
        v("speedWhenPause", speedWhenPause);
    }
};
