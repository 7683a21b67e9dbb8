#pragma once
// Value tweens: a value moves from where it stands when the tween starts (after its delay)
// to an end value over a duration, along an ease (tweeny's curves). TweenManager steps
// them once per frame in FramePhase::Animation (before the animators), on scaled time, or
// on real time after SetUpdate(true).
//
//   Tween::Value(0, exp, 1.0f, [this](float v) { OnBondStep(v); })
//       .SetEase(Ease::Linear).OnComplete([this] { OnBondEnd(); });
//   Tween::To(this, alpha, 0.0f, 0.3f);                       // a member, tied to its owner
//   Tween::LocalMove(icon->transform(), {0, 40, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
//
// A tween tied to an object (To with an owner, the transform helpers, SetLink) ends with
// that object, silently. Kill() ends a tween and calls nothing; Kill(true) and Complete()
// jump to the end and call OnComplete. Completion is called once, after the last loop;
// the end value is then exactly the end (or the start, for a yoyo with an even count).
// The default ease is OutQuad; loops: 1 (-1 = forever).
#include "engine/anim/Ease.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <functional>
#include <memory>

namespace engine {

class Transform;

enum class LoopType { Restart, Yoyo, Incremental };

struct TweenCore {
    std::function<void(float)> apply;    // writes the value at eased progress (0 start, 1 end)
    std::function<void()> captureStart;  // reads the start value as the tween starts
    std::function<void()> increment;     // Incremental loops: moves start and end on by one span
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool paused = false;
    bool started = false;
    bool active = true;
    bool complete = false;
    double elapsed = 0;     // within the current loop
    double delayLeft = 0;   // delay still to wait before the start
    int completedLoops = 0;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;
    std::shared_ptr<Life> owner;
    bool hasOwner = false;

    bool OwnerGone() const { return hasOwner && (!owner || !owner->object); }
};

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // A variable that lives in `owner` (or as long as it): the tween ends with the owner.
    static Tween To(Object* owner, float& target, float end, float duration);
    static Tween To(Object* owner, Vector2& target, Vector2 end, float duration);
    static Tween To(Object* owner, Vector3& target, Vector3 end, float duration);
    static Tween To(Object* owner, Color& target, Color end, float duration);
    // A number from `from` to `to`, handed to onValue at every step.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls back once after `seconds`.
    static Tween Delay(float seconds, std::function<void()> callback);
    // Transform helpers, tied to the transform's object.
    static Tween Move(Transform* t, Vector3 worldEnd, float duration);
    static Tween LocalMove(Transform* t, Vector3 end, float duration);
    static Tween Scale(Transform* t, Vector3 end, float duration);
    static Tween LocalRotate(Transform* t, Vector3 eulerEnd, float duration);

    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    // count -1 = forever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // true: real time, unaffected by Time's time scale.
    Tween& SetUpdate(bool unscaledTime);
    // Ties the tween to an object: it ends, calling nothing, once the object is destroyed.
    Tween& SetLink(Object* owner);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& Pause();
    Tween& Play();

    void Kill(bool complete = false);
    void Complete();

    bool IsActive() const { return core_ && core_->active && !core_->OwnerGone(); }
    bool IsPlaying() const { return IsActive() && !core_->paused; }
    bool IsComplete() const { return core_ && core_->complete; }
    int CompletedLoops() const { return core_ ? core_->completedLoops : 0; }
    float Elapsed() const { return core_ ? static_cast<float>(core_->elapsed) : 0.0f; }
    explicit operator bool() const { return IsActive(); }
    const std::shared_ptr<TweenCore>& core() const { return core_; }

private:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
