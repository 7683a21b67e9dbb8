#pragma once
// A scene's switch for the sound manager's log: while the scene is loaded, each music
// track and sound effect it plays is logged by name, so a run's log tells what sounded.
// Only debug builds honour it; release builds stay quiet.
#include "engine/core/Component.h"

class SoundLogSetting : public engine::Behaviour {
public:
    bool IsLog = false;

    static constexpr bool Allowed() {
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }

    void Awake() override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("IsLog", IsLog);
    }
};
