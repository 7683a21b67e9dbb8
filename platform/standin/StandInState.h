#pragma once
// The state of a stand-in SDK: one per process, made on first use. Its answers come from
// a pump run at the start of every frame, and the engine's reset hook puts it back to its
// first state between runs and tests.
#include "engine/core/Engine.h"

namespace platform {

// State is the stand-in's own (file-local) type, so each stand-in gets its own instance.
template <class State>
State& StandInState(void (*pump)(), void (*reset)()) {
    static State s;
    static const bool hooked = [&] {
        engine::Engine::AddSystem(engine::FramePhase::BeginFrame, pump);
        engine::Engine::AddResetHook(reset);
        return true;
    }();
    (void)hooked;
    return s;
}

}  // namespace platform
