/*
 * Builds tweens as shared TweenCore records and edits them through the small Tween handle. A value
 * factory wraps its target in getter and setter closures, packs them into a core with a start and
 * an end, and hands the core to TweenManager::Add, which steps it from then on. The setters reach
 * the same core through the handle's shared pointer, so they act on a tween that is already
 * registered. On a default-made handle the setters, Kill and Complete do nothing.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Unclamped, so that Back and Elastic may overshoot.
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vector2 Mix(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
Vector3 Mix(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Color Mix(const Color& a, const Color& b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
// end + (end - start): the next span of an incremental loop.
float Next(float s, float e) { return e + (e - s); }
Vector2 Next(Vector2 s, Vector2 e) { return e + (e - s); }
Vector3 Next(Vector3 s, Vector3 e) { return e + (e - s); }
Color Next(const Color& s, const Color& e) { return {Next(s.r, e.r), Next(s.g, e.g), Next(s.b, e.b), Next(s.a, e.a)}; }

// The closures share one Span through a shared_ptr, so captureStart can fill in start long after
// this call and increment can move both ends while apply sees the change. TweenCore itself stays
// free of the value type. With an empty getter, start keeps its value-initialised state.
template <class T>
Tween Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration, Object* owner) {
    struct Span {
        T start{};
        T end{};
    };
    auto span = std::make_shared<Span>();
    span->end = end;
    auto core = std::make_shared<TweenCore>();
    core->duration = duration;
    core->captureStart = [span, getter] {
        if (getter) span->start = getter();
    };
    core->apply = [span, setter](float e) {
        if (setter) setter(Mix(span->start, span->end, e));
    };
    core->increment = [span] {
        // The new end is worked out before start is overwritten, as it needs both old ends: a span
        // 0 to 10 becomes 10 to 20, then 20 to 30.
        T next = Next(span->start, span->end);
        span->start = span->end;
        span->end = next;
    };
    // hasOwner is kept apart from owner so that a tween that was never tied can be told from one
    // whose object is gone.
    if (owner) {
        core->owner = owner->life();
        core->hasOwner = true;
    }
    TweenManager::Add(core);
    return Tween(core);
}

// The closures keep a raw pointer to target, so the variable must stay at its address for as long
// as the tween can run.
template <class T>
Tween MakeRef(Object* owner, T& target, T end, float duration) {
    T* p = &target;
    return Make<T>([p] { return *p; }, [p](T v) { *p = v; }, end, duration, owner);
}

}  // namespace

Tween Tween::To(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
    return Make<float>(std::move(g), std::move(s), end, duration, nullptr);
}
Tween Tween::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float duration) {
    return Make<Vector2>(std::move(g), std::move(s), end, duration, nullptr);
}
Tween Tween::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float duration) {
    return Make<Vector3>(std::move(g), std::move(s), end, duration, nullptr);
}
Tween Tween::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration) {
    return Make<Color>(std::move(g), std::move(s), end, duration, nullptr);
}

Tween Tween::To(Object* owner, float& target, float end, float duration) { return MakeRef(owner, target, end, duration); }
Tween Tween::To(Object* owner, Vector2& target, Vector2 end, float duration) {
    return MakeRef(owner, target, end, duration);
}
Tween Tween::To(Object* owner, Vector3& target, Vector3 end, float duration) {
    return MakeRef(owner, target, end, duration);
}
Tween Tween::To(Object* owner, Color& target, Color end, float duration) { return MakeRef(owner, target, end, duration); }

// The getter returns a constant, so the start is `from` no matter how late the capture happens;
// onValue takes the place of the setter.
Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return Make<float>([from] { return from; }, std::move(onValue), to, duration, nullptr);
}

// The wait is the duration of a tween without apply or captureStart, so nothing is written and
// onComplete fires at the end. A later SetDelay therefore adds to the wait, and zero seconds
// complete on the first step.
Tween Tween::Delay(float seconds, std::function<void()> callback) {
    auto core = std::make_shared<TweenCore>();
    core->duration = seconds;
    core->ease = Ease::Linear;
    core->onComplete = std::move(callback);
    TweenManager::Add(core);
    return Tween(core);
}

Tween Tween::Move(Transform* t, Vector3 end, float duration) {
    return Make<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration, t);
}

Tween Tween::LocalMove(Transform* t, Vector3 end, float duration) {
    return Make<Vector3>([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration,
                         t);
}

Tween Tween::Scale(Transform* t, Vector3 end, float duration) {
    return Make<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration, t);
}

Tween Tween::LocalRotate(Transform* t, Vector3 end, float duration) {
    // Angles are tweened as numbers (so 0 -> 360 turns once), from the current Euler angles.
    return Make<Vector3>([t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, end,
                         duration, t);
}

Tween& Tween::SetEase(Ease e) {
    if (core_) core_->ease = e;
    return *this;
}

// Ignored once the tween has started, because StepOne has used up the wait by then. A second call
// before the start replaces the wait instead of adding to it.
Tween& Tween::SetDelay(float seconds) {
    if (core_ && !core_->started) {
        core_->delay = seconds;
        core_->delayLeft = seconds;
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (core_) {
        // A negative count becomes -1 (forever) and 0 is raised to 1, so a tween plays at least
        // once.
        core_->loops = count < 0 ? -1 : std::max(count, 1);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetLink(Object* owner) {
    if (core_) {
        // Replaces an earlier tie; null unties the tween, and OwnerGone() then stays false.
        core_->owner = owner ? owner->life() : nullptr;
        core_->hasOwner = owner != nullptr;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_) core_->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::Pause() {
    // Pausing also freezes the delay, since StepOne returns before it touches delayLeft.
    if (core_) core_->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (core_) core_->paused = false;
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || !core_->active) return;
    if (complete) {
        Complete();
        return;
    }
    // The core stays in the manager's list until the next prune; StepOne refuses it from now on.
    core_->active = false;
}

void Tween::Complete() {
    if (!core_ || !core_->active) return;
    TweenCore& c = *core_;
    if (c.OwnerGone()) {
        c.active = false;
        return;
    }
    // A tween completed during its delay has not read its start yet, and an even yoyo ends exactly
    // there, so the capture must come before apply. onStart is not called on this path.
    if (!c.started) {
        c.started = true;
        c.delayLeft = 0;
        if (c.captureStart) c.captureStart();
    }
    // The value the last loop ends on.
    bool backAtStart = c.loopType == LoopType::Yoyo && c.loops > 0 && c.loops % 2 == 0;
    // A yoyo of 4 loops ends at 0, one of 3 loops at 1; an endless one goes to 1.
    if (c.apply) c.apply(backAtStart ? 0.0f : 1.0f);
    if (c.onUpdate) c.onUpdate();
    // onUpdate may have killed the tween or destroyed its owner, and then completion must not be
    // reported.
    if (!c.active || c.OwnerGone()) return;
    // Both flags are set before the callback, so onComplete sees IsComplete() as true and a nested
    // Kill or Complete returns at once.
    c.complete = true;
    c.active = false;
    if (c.onComplete) c.onComplete();
}

}  // namespace engine
