#pragma once
// The running tweens, stepped once per frame in FramePhase::Animation.
#include "engine/anim/Tween.h"

#include <memory>

namespace engine {

class TweenManager {
public:
    static void Add(std::shared_ptr<TweenCore> t);
    // One frame: every running tween advances by its clock's time.
    static void Step(float scaledDt, float unscaledDt);
    // Steps one tween (Complete and tests use it); false once it has ended.
    static bool StepOne(TweenCore& t, float scaledDt, float unscaledDt);
    // Ends every tween (or those tied to owner); complete = jump to the end with callbacks.
    static int KillAll(bool complete = false);
    static int Kill(const Object* owner, bool complete = false);
    static int activeCount();
    // Drops everything without callbacks (engine shutdown).
    static void Clear();
};

}  // namespace engine
