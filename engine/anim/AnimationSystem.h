#pragma once
// Steps tweens, animators and legacy animations once per frame in FramePhase::Animation
// (tweens first, so an animator that drives the same property wins, as a later writer).
// Installed on first use; its lists are cleared at engine shutdown.
#include <cstddef>

namespace engine {

class Animator;
class Animation;

class AnimationSystem {
public:
    static void EnsureInstalled();
    static void Register(Animator* a);
    static void Register(Animation* a);
    // One frame's step (the installed system calls it).
    static void StepFrame();
    static size_t animatorCount();
};

}  // namespace engine
