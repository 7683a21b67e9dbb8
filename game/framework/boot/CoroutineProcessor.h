#pragma once
// The scene's routine runner: starts and stops routines on one scene object, and can
// give a routine one more step in the frame it was started.
#include "engine/core/Routine.h"
#include "game/framework/boot/StaticMonoBehaviour.h"

#include <vector>

class CoroutineProcessor : public StaticMonoBehaviour<CoroutineProcessor> {
public:
    using StaticMonoBehaviour<CoroutineProcessor>::Start;

    // Starts routine on the processor's object; null when there is no processor.
    static engine::RoutineHandle Start(engine::Routine routine);
    // As Start, and the routine is stepped once more in this frame's late step.
    static engine::RoutineHandle StartImmediate(engine::Routine routine);
    static void Stop(const engine::RoutineHandle& routine);
    // True for a null handle, a finished routine or when there is no processor.
    static bool IsFinished(const engine::RoutineHandle& routine);

    // The late step: the extra step of every routine started with StartImmediate.
    void LateUpdate() override;

private:
    engine::Routine WaitFor(engine::RoutineHandle routine);

    // Routines started with StartImmediate this frame. A handle is its routine in our
    // engine, so one handle stands for the pair.
    std::vector<engine::RoutineHandle> _coroutinePairs;
    bool _isFinished = false;
};
