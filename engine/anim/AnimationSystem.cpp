/*
 * Steps the tweens and then the registered players once per frame. The first registration installs
 * the frame callback and the reset hook; the installed flag survives a reset, so neither is added
 * twice. Players are held as Ref entries in two shared lists, and entries whose object is gone are
 * swept out after each pass.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Lists {
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<Animation>> animations;
};

Lists& L() {
    static Lists l;
    return l;
}

template <class T>
void StepAll(std::vector<Ref<T>>& list) {
    // Players made during the pass (by events) start next frame.
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        // Copies the entry and works by index, because code run by FrameStep may register another
        // player and reallocate the list under a reference or iterator.
        Ref<T> r = list[i];
        if (T* p = r.get(); p && p->isActiveAndEnabled()) p->FrameStep();
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

}  // namespace

void AnimationSystem::EnsureInstalled() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddSystem(FramePhase::Animation, [] { StepFrame(); }, 0);
    Engine::AddResetHook([] {
        L().animators.clear();
        L().animations.clear();
        TweenManager::Clear();
    });
}

void AnimationSystem::Register(Animator* a) {
    EnsureInstalled();
    L().animators.emplace_back(a);
}

void AnimationSystem::Register(Animation* a) {
    EnsureInstalled();
    L().animations.emplace_back(a);
}

void AnimationSystem::StepFrame() {
    TweenManager::Step(Time::deltaTime(), Time::unscaledDeltaTime());
    StepAll(L().animators);
    StepAll(L().animations);
}

size_t AnimationSystem::animatorCount() {
    size_t n = 0;
    for (auto& r : L().animators)
        if (r) ++n;
    return n;
}

}  // namespace engine
