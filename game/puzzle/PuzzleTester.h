#pragma once
// The puzzle scene's test settings (a scene component; absent in normal plays).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/requests/MapToPuzzleData.h"

class PuzzleTester : public engine::Behaviour {
public:
    static PuzzleTester* Instance() { return instance_.get(); }

    ::SmallEventType SmallEventType = ::SmallEventType::None;
    bool IsHardMode = true;

    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_.get() == this) instance_.Reset();
    }

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("IsHardMode", IsHardMode);
    }

private:
    static inline engine::Ref<PuzzleTester> instance_;
};
