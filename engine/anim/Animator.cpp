/*
 * Runs a controller's state machine on each layer and writes the blended result into the object
 * tree. A step moves the clocks, samples and applies the pose, fires the clip events that were
 * passed, and only then looks for transitions, so a fade started by a transition first shows in
 * the next step. Layers and parameters are built lazily by EnsureReady, which callers run before
 * they touch either. Applied values and events can run game code that changes this animator, so
 * each layer carries a serial that shows whether it was moved meanwhile.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {

LUMORA_REGISTER_AS(Animator, "Animator");

namespace {
// Floor for state lengths used as divisors, so a state of zero length gives a large normalized
// time instead of a division by zero.
constexpr double kMinLength = 1e-4;

void WarnOnce(const std::string& key, const std::string& text) {
    // The keys are remembered for the rest of the run, so a bad call repeated each frame logs a
    // single line.
    static std::set<std::string> said;
    if (said.insert(key).second) Log::Warning(text);
}
}  // namespace

bool FieldCodec<Animator::UpdateMode>::Read(const Json& j, Animator::UpdateMode& v, FieldContext&) {
    if (j.is_number_integer()) {
        // Integers are cast straight to the enum, so only 0 to 2 are accepted; v is left alone on
        // any failure.
        int i = j.get<int>();
        if (i < 0 || i > 2) return false;
        v = static_cast<Animator::UpdateMode>(i);
        return true;
    }
    if (!j.is_string()) return false;
    std::string s = j.get<std::string>();
    if (s == "Normal") v = Animator::UpdateMode::Normal;
    else if (s == "AnimatePhysics") v = Animator::UpdateMode::AnimatePhysics;
    else if (s == "UnscaledTime") v = Animator::UpdateMode::UnscaledTime;
    else return false;
    return true;
}

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    // An empty name stands for no state, as Info returns when the state index is negative, and
    // must match nothing.
    if (name.empty()) return false;
    int h = AnimatorStringToHash(stateName);
    return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return !name.empty() && AnimatorStringToHash(tag) == tagHash;
}

Animator::Animator() { AnimationSystem::Register(this); }
// Nothing is unregistered here; AnimationSystem drops the entry after a pass once its Ref no
// longer points to an object.
Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    controller = std::move(c);
    // Forgetting the prepared controller forces a rebuild even when the same one is set again, so
    // its layers restart in their default states and its parameters return to their defaults.
    ready_.reset();
    layers_.clear();
    EnsureReady();
}

bool Animator::EnsureReady() {
    // Cheap exit for the usual call. The size check also triggers a rebuild when the controller's
    // layer count no longer matches the runtime layers, which are indexed in parallel.
    if (ready_ == controller && (!controller || layers_.size() == controller->layers.size())) return controller != nullptr;
    ready_ = controller;
    layers_.clear();
    params_.clear();
    bindings_.Clear();
    if (!controller) return false;
    for (auto& p : controller->parameters) {
        Param v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset even if the controller gives it a true default; only a Bool takes
        // that default.
        v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        params_.push_back(v);
    }
    for (size_t i = 0; i < controller->layers.size(); ++i) {
        Layer l;
        // The base layer has full weight whatever the controller says, and SetLayerWeight refuses
        // to change it.
        l.weight = i == 0 ? 1.0f : controller->layers[i].weight;
        if (controller->layers[i].defaultState >= 0) StartState(l, controller->layers[i].defaultState, 0);
        layers_.push_back(l);
    }
    return true;
}

void Animator::StartState(Layer& l, int state, double time) {
    l.current = state;
    l.time = time;
    // Marks the start time itself as not yet played, so that an event at exactly this time, such
    // as 0, is included in the first window.
    l.fresh = true;
    l.next = -1;
    l.transElapsed = l.transDuration = 0;
    // Tells a running event pass that the layer was moved, which ends that pass for the layer.
    ++l.serial;
}

void Animator::StartTransition(Layer& l, int layerIndex, int to, double durationSeconds, double offsetNorm) {
    const AnimatorState& target = controller->layers[layerIndex].states[to];
    // The offset is a fraction of the target's length: 0.25 of a 2 second state starts it at 0.5
    // seconds.
    double start = offsetNorm * target.length();
    if (durationSeconds <= 0) {
        StartState(l, to, start);
        return;
    }
    // The current state stays in place and keeps playing during the fade; Advance makes the target
    // current when the duration is used up. The serial is not raised on this path, so a caller
    // that may run inside an event has to do it.
    l.next = to;
    l.nextTime = start;
    l.nextFresh = true;
    l.transElapsed = 0;
    l.transDuration = durationSeconds;
}

WrapMode Animator::WrapOf(const AnimatorState& s) const {
    if (!s.clip) return WrapMode::Once;
    if (s.loop == 0) return WrapMode::Once;
    // The state's setting forces looping, but a clip made for ping-pong keeps that form of it.
    // Values other than 0 and 1 leave the choice to the clip.
    if (s.loop == 1) return s.clip->wrapMode == WrapMode::PingPong ? WrapMode::PingPong : WrapMode::Loop;
    return EffectiveWrap(*s.clip, WrapMode::Default);
}

bool Animator::FindState(std::string_view name, int hash, bool byHash, int& layer, int& state, const char* op) const {
    // Building the runtime data on demand is treated as a cache fill, so const queries may trigger
    // it too.
    auto* self = const_cast<Animator*>(this);
    if (!self->EnsureReady()) {
        WarnOnce(fmt::format("nocontroller|{}", GetInstanceID()),
                 fmt::format("Animator.{}: '{}' has no controller", op, GetName()));
        return false;
    }
    // A negative layer searches all layers from the base up and the first match wins; its index is
    // written back for the caller.
    int from = layer < 0 ? 0 : layer;
    int to = layer < 0 ? static_cast<int>(controller->layers.size()) - 1 : layer;
    // An index past the last layer makes the range empty, so it ends in the same warning as an
    // unknown state.
    if (layer >= static_cast<int>(controller->layers.size())) to = -1;
    for (int i = from; i <= to; ++i) {
        const AnimatorLayer& L = controller->layers[i];
        int s = byHash ? L.FindStateByHash(hash) : L.FindState(name);
        if (s >= 0) {
            layer = i;
            state = s;
            return true;
        }
    }
    std::string what = byHash ? fmt::format("hash {}", hash) : fmt::format("'{}'", name);
    Log::Warningf("Animator.{}: state {} not found in '{}' on '{}'", op, what, controller->path, GetName());
    return false;
}

void Animator::DoPlay(int layer, int state, float normalizedTime) {
    Layer& l = layers_[layer];
    const AnimatorState& st = controller->layers[layer].states[state];
    // NaN compares unequal to everything, itself included, so it needs its own test.
    if (normalizedTime == kNoTime || std::isnan(normalizedTime)) {
        // Playing the current state without a time does not restart it: its clock runs on and only
        // a fade in progress is dropped.
        if (l.current == state) {
            l.next = -1;
            ++l.serial;
            return;
        }
        StartState(l, state, 0);
        return;
    }
    StartState(l, state, static_cast<double>(normalizedTime) * st.length());
}

void Animator::DoCrossFade(int layer, int state, float duration, float offset) {
    Layer& l = layers_[layer];
    float off = (offset == kNoTime || std::isnan(offset)) ? 0.0f : offset;
    // With no duration, or no current state to fade from, the call becomes a hard cut.
    if (duration <= 0 || l.current < 0) {
        const AnimatorState& st = controller->layers[layer].states[state];
        StartState(l, state, static_cast<double>(off) * st.length());
        return;
    }
    if (l.next == state) return;  // already on its way there
    if (l.next >= 0) {
        // A cross-fade during a transition continues from the side that dominates.
        if (l.transElapsed >= l.transDuration * 0.5) {
            // In a 0.4 second fade, a new cross-fade after 0.1 seconds still leaves from the old
            // state, while from 0.2 seconds on the former target becomes current and keeps its
            // clock. The pose of the other side is dropped.
            l.current = l.next;
            l.time = l.nextTime;
            l.fresh = l.nextFresh;
        }
        l.next = -1;
    }
    StartTransition(l, layer, state, duration, off);
    // StartTransition leaves the serial alone for a timed fade, so it is raised here to stop the
    // event pass and the transition check of a step in progress.
    ++l.serial;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int s = -1;
    if (FindState(stateName, 0, false, layer, s, "Play")) DoPlay(layer, s, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    int s = -1;
    if (FindState({}, stateHash, true, layer, s, "Play")) DoPlay(layer, s, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer, float normalizedTimeOffset) {
    int s = -1;
    if (FindState(stateName, 0, false, layer, s, "CrossFade")) DoCrossFade(layer, s, duration, normalizedTimeOffset);
}

void Animator::CrossFade(int stateHash, float duration, int layer, float normalizedTimeOffset) {
    int s = -1;
    if (FindState({}, stateHash, true, layer, s, "CrossFade")) DoCrossFade(layer, s, duration, normalizedTimeOffset);
}

// --- parameters -----------------------------------------------------------------

Animator::Param* Animator::ParamAt(int index, std::string_view label, AnimatorParameterType want, const char* op) const {
    if (index < 0) {
        WarnOnce(fmt::format("{}|{}", controller->path, label),
                 fmt::format("Animator.{}: parameter {} does not exist in '{}' (on '{}')", op, label, controller->path,
                             GetName()));
        return nullptr;
    }
    auto have = controller->parameters[index].type;
    auto flag = [](AnimatorParameterType t) {
        return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
    };
    // Bool and Trigger share the same storage, so either kind of call works on both; any other
    // mismatch is refused with a warning.
    if (have != want && !(flag(have) && flag(want))) {
        WarnOnce(fmt::format("{}|type|{}", controller->path, label),
                 fmt::format("Animator.{}: parameter {} of '{}' has another type", op, label, controller->path));
        return nullptr;
    }
    // params_ is filled in the order of the controller's parameters, so one index serves both.
    return &params_[index];
}

Animator::Param* Animator::ParamByName(std::string_view name, AnimatorParameterType want, const char* op) const {
    // Without a controller the lookup gives null silently; ParamAt must not be reached then, as it
    // reads the controller.
    if (!const_cast<Animator*>(this)->EnsureReady()) return nullptr;
    return ParamAt(controller->FindParameter(name), fmt::format("'{}'", name), want, op);
}

Animator::Param* Animator::ParamByHash(int hash, AnimatorParameterType want, const char* op) const {
    if (!const_cast<Animator*>(this)->EnsureReady()) return nullptr;
    return ParamAt(controller->FindParameterByHash(hash), fmt::format("#{}", hash), want, op);
}

// A trigger is a flag that stays set until a transition that tests it is taken or ResetTrigger
// clears it. Setting it twice before that still gives one transition.
void Animator::SetTrigger(std::string_view name) { SetParam<&Param::b>(name, AnimatorParameterType::Trigger, "SetTrigger", true); }
void Animator::SetTrigger(int hash) { SetParam<&Param::b>(hash, AnimatorParameterType::Trigger, "SetTrigger", true); }
void Animator::ResetTrigger(std::string_view name) {
    SetParam<&Param::b>(name, AnimatorParameterType::Trigger, "ResetTrigger", false);
}
void Animator::ResetTrigger(int hash) { SetParam<&Param::b>(hash, AnimatorParameterType::Trigger, "ResetTrigger", false); }
void Animator::SetBool(std::string_view name, bool value) {
    SetParam<&Param::b>(name, AnimatorParameterType::Bool, "SetBool", value);
}
void Animator::SetBool(int hash, bool value) { SetParam<&Param::b>(hash, AnimatorParameterType::Bool, "SetBool", value); }
bool Animator::GetBool(std::string_view name) const { return GetParam<&Param::b>(name, AnimatorParameterType::Bool, "GetBool"); }
bool Animator::GetBool(int hash) const { return GetParam<&Param::b>(hash, AnimatorParameterType::Bool, "GetBool"); }
void Animator::SetInteger(std::string_view name, int value) {
    SetParam<&Param::i>(name, AnimatorParameterType::Int, "SetInteger", value);
}
void Animator::SetInteger(int hash, int value) { SetParam<&Param::i>(hash, AnimatorParameterType::Int, "SetInteger", value); }
int Animator::GetInteger(std::string_view name) const {
    return GetParam<&Param::i>(name, AnimatorParameterType::Int, "GetInteger");
}
int Animator::GetInteger(int hash) const { return GetParam<&Param::i>(hash, AnimatorParameterType::Int, "GetInteger"); }
void Animator::SetFloat(std::string_view name, float value) {
    SetParam<&Param::f>(name, AnimatorParameterType::Float, "SetFloat", value);
}
void Animator::SetFloat(int hash, float value) { SetParam<&Param::f>(hash, AnimatorParameterType::Float, "SetFloat", value); }
float Animator::GetFloat(std::string_view name) const { return GetParam<&Param::f>(name, AnimatorParameterType::Float, "GetFloat"); }
float Animator::GetFloat(int hash) const { return GetParam<&Param::f>(hash, AnimatorParameterType::Float, "GetFloat"); }
bool Animator::HasParameter(std::string_view name) const { return controller && controller->FindParameter(name) >= 0; }

// --- queries --------------------------------------------------------------------

AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
    AnimatorStateInfo info;
    // Also covers the next state outside a fade, where the index is -1.
    if (state < 0) return info;
    const AnimatorState& st = controller->layers[layer].states[state];
    info.name = st.name;
    info.shortNameHash = st.nameHash;
    info.fullPathHash = st.fullPathHash;
    info.tagHash = st.tagHash;
    double len = st.length();
    info.length = static_cast<float>(len);
    // Not wrapped to 0..1: 5 seconds into a looping 2 second state gives 2.5, meaning two full
    // passes and a half.
    info.normalizedTime = static_cast<float>(time / std::max(len, kMinLength));
    info.speed = st.speed * speed;
    info.loop = WrapOf(st) == WrapMode::Loop || WrapOf(st) == WrapMode::PingPong;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!const_cast<Animator*>(this)->EnsureReady() || layer < 0 || layer >= static_cast<int>(layers_.size()))
        return {};
    return Info(layer, layers_[layer].current, layers_[layer].time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!const_cast<Animator*>(this)->EnsureReady() || layer < 0 || layer >= static_cast<int>(layers_.size()))
        return {};
    return Info(layer, layers_[layer].next, layers_[layer].nextTime);
}

bool Animator::IsInTransition(int layer) const {
    if (!const_cast<Animator*>(this)->EnsureReady() || layer < 0 || layer >= static_cast<int>(layers_.size()))
        return false;
    return layers_[layer].next >= 0;
}

bool Animator::HasState(int layer, int stateHash) const {
    if (!controller || layer < 0 || layer >= static_cast<int>(controller->layers.size())) return false;
    return controller->layers[layer].FindStateByHash(stateHash) >= 0;
}

bool Animator::HasState(std::string_view stateName) const {
    if (!controller) return false;
    for (auto& l : controller->layers)
        if (l.FindState(stateName) >= 0) return true;
    return false;
}

int Animator::layerCount() const { return controller ? static_cast<int>(controller->layers.size()) : 0; }

std::string Animator::GetLayerName(int layer) const {
    if (!controller || layer < 0 || layer >= layerCount()) return {};
    return controller->layers[layer].name;
}

float Animator::GetLayerWeight(int layer) const {
    if (!const_cast<Animator*>(this)->EnsureReady() || layer < 0 || layer >= static_cast<int>(layers_.size()))
        return 0;
    return layers_[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!EnsureReady() || layer <= 0 || layer >= static_cast<int>(layers_.size())) return;
    layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// --- stepping -------------------------------------------------------------------

void Animator::FrameStep() {
    // AnimatePhysics is stepped here with the same scaled frame time as Normal.
    float dt = updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Update(dt);
}

void Animator::Update(float dt) {
    if (!isActiveAndEnabled()) return;
    // A zero dt, from a pause or a speed of 0, still runs the whole step, so the pose is written
    // again and transitions are checked.
    Step(static_cast<double>(dt) * speed);
}

void Animator::Advance(int li, double dt) {
    Layer& l = layers_[li];
    l.windowCount = 0;
    if (l.current < 0) return;
    const auto& states = controller->layers[li].states;
    double prev = l.time;
    bool first = l.fresh;
    l.fresh = false;
    l.time += dt * states[l.current].speed;
    // Records which state played from when to when. FireEvents reads these windows later, when
    // l.current may already name another state.
    l.windows[l.windowCount++] = {l.current, prev, l.time, first};
    double len = std::max(states[l.current].length(), kMinLength);
    // The step's range in state lengths, which ExitTimePassed tests against exit times.
    l.stepPrevNorm = prev / len;
    l.stepNorm = l.time / len;
    l.stepFirst = first;
    if (l.next < 0) return;
    double nprev = l.nextTime;
    bool nfirst = l.nextFresh;
    l.nextFresh = false;
    l.nextTime += dt * states[l.next].speed;
    l.windows[l.windowCount++] = {l.next, nprev, l.nextTime, nfirst};
    // Uses the absolute value so that a fade also completes when the animator plays backwards.
    l.transElapsed += std::abs(dt);
    if (l.transElapsed >= l.transDuration) {
        // The target takes over; its exit times count from where it stood this step.
        double nlen = std::max(states[l.next].length(), kMinLength);
        // The outgoing state's window stays recorded, so events it passed in this last step still
        // fire. The serial is not raised, which lets the new current state take a transition in
        // the same step.
        l.current = l.next;
        l.time = l.nextTime;
        l.next = -1;
        l.transElapsed = l.transDuration = 0;
        l.stepPrevNorm = nprev / nlen;
        l.stepNorm = l.time / nlen;
        l.stepFirst = nfirst;
    }
}

void Animator::SampleLayer(int li, AnimationPose& out) {
    Layer& l = layers_[li];
    if (l.current < 0) return;
    const auto& states = controller->layers[li].states;
    Transform* root = transform();
    const AnimatorState& cur = states[l.current];
    // A state without a clip adds nothing to the pose.
    if (cur.clip) bindings_.Sample(*cur.clip, cur.clip->LocalTime(l.time, WrapOf(cur)), root, out);
    if (l.next < 0) return;
    const AnimatorState& nxt = states[l.next];
    AnimationPose target;
    if (nxt.clip) bindings_.Sample(*nxt.clip, nxt.clip->LocalTime(l.nextTime, WrapOf(nxt)), root, target);
    // The weight grows linearly with the elapsed time: 0.05 seconds into a 0.2 second fade the
    // target counts for 0.25.
    float w = l.transDuration > 0 ? static_cast<float>(std::clamp(l.transElapsed / l.transDuration, 0.0, 1.0)) : 1.0f;
    out.Blend(target, w);
}

bool Animator::FireEvents(int li, int serial) {
    Ref<Animator> self(this);
    // Holds the controller while events run, so the states, clips and event pointers used below
    // outlive a receiver that sets another one. A result of false ends the whole step, true lets
    // the next layer go on.
    auto keep = controller;
    if (layers_[li].serial != serial) return true;  // an earlier layer's event moved this one
    // Works on copies because a receiver can restart or rebuild the layers during the loop.
    Window windows[2];
    int count = layers_[li].windowCount;
    for (int i = 0; i < count; ++i) windows[i] = layers_[li].windows[i];
    for (int w = 0; w < count; ++w) {
        const AnimatorState& st = keep->layers[li].states[windows[w].state];
        if (!st.clip || st.clip->events.empty()) continue;
        std::vector<const AnimationEvent*> passed;
        CollectClipEvents(*st.clip, WrapOf(st), windows[w].from, windows[w].to, windows[w].includeFrom, passed);
        for (const AnimationEvent* e : passed) {
            SendClipEvent(gameObject(), *st.clip, *e);
            // Must come first after the call: the receiver may have destroyed this animator, and
            // the next test already reads its members.
            if (!self) return false;
            if (!isActiveAndEnabled() || ready_ != keep) return false;
            // The receiver moved the layer to another state: the rest of this pass is over.
            if (layers_[li].serial != serial) return true;
        }
    }
    return true;
}

bool Animator::ExitTimePassed(const Layer& l, float exitTime, bool loops) const {
    // A hair early, as clip events (float frame steps add up just short of the mark).
    double p = l.stepPrevNorm, n = l.stepNorm, e = exitTime - 1e-6;
    // Playing backwards passes no exit time.
    if (n < p) return false;
    if (loops && e < 1) {
        // Picks the latest pass whose mark has been reached. With exit time 0.9 and a step from
        // 1.85 to 2.05, k is 1 and the mark about 1.9, which lies inside the step. A looping state
        // thus gets a chance on each pass.
        double k = std::floor(n - e);
        if (k < 0) return false;
        double g = k + e;
        return l.stepFirst ? g >= p : g > p;
    }
    // Without looping, or with an exit time above 1, there is one mark, met only in the step that
    // crosses it. If the conditions fail in that step, the chance is gone until the state is
    // entered or wound back again.
    return (l.stepFirst ? p <= e : p < e) && n >= e;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Param& p = params_[c.parameter];
        auto type = controller->parameters[c.parameter].type;
        float value = type == AnimatorParameterType::Float ? p.f : static_cast<float>(p.i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = p.b; break;
            case AnimatorConditionMode::IfNot: ok = !p.b; break;
            case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
            case AnimatorConditionMode::Less: ok = value < c.threshold; break;
            // The threshold is rounded to a whole number, so 2.0 compares as 2 without float
            // error.
            case AnimatorConditionMode::Equals: ok = p.i == static_cast<int>(std::lround(c.threshold)); break;
            case AnimatorConditionMode::NotEqual: ok = p.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    // A transition without conditions always holds, which leaves its exit time, if it has one, as
    // the only gate.
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (controller->parameters[c.parameter].type == AnimatorParameterType::Trigger) params_[c.parameter].b = false;
}

void Animator::CheckTransitions(int li) {
    Layer& l = layers_[li];
    // No transition is considered during a fade, so triggers set meanwhile stay set until it ends.
    if (l.current < 0 || l.next >= 0) return;
    const AnimatorLayer& L = controller->layers[li];
    const AnimatorState& cur = L.states[l.current];
    bool loops = WrapOf(cur) == WrapMode::Loop || WrapOf(cur) == WrapMode::PingPong;
    auto tryTransition = [&](int index) {
        const AnimatorTransition& t = L.transitions[index];
        // Without this test, an any-state transition whose conditions stay true would keep
        // restarting the state it leads to.
        if (t.from < 0 && t.to == l.current && !t.canTransitionToSelf) return false;
        if (t.hasExitTime && !ExitTimePassed(l, t.exitTime, loops)) return false;
        if (!ConditionsHold(t)) return false;
        // Triggers are cleared only once the transition is certain to be taken; a failed exit time
        // or condition leaves them set for a later step.
        ConsumeTriggers(t);
        // A duration that is not fixed is a fraction of the current state's length: 0.25 of a 2
        // second state fades for 0.5 seconds.
        double duration = t.fixedDuration ? t.duration : t.duration * cur.length();
        StartTransition(l, li, t.to, duration, t.offset);
        return true;
    };
    // Any-state transitions go before the state's own, and within each list the first that passes
    // wins.
    for (int index : L.anyStateTransitions)
        if (tryTransition(index)) return;
    for (int index : cur.transitions)
        if (tryTransition(index)) return;
}

void Animator::Step(double dt) {
    if (!EnsureReady() || layers_.empty()) return;
    Ref<Animator> self(this);
    auto keep = controller;
    // All layers advance before any is sampled, so the applied pose shows every layer at the same
    // point in time.
    for (size_t i = 0; i < layers_.size(); ++i) Advance(static_cast<int>(i), dt);

    pose_.Clear();
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (i == 0) {
            SampleLayer(0, pose_);
            continue;
        }
        if (layers_[i].weight <= 0) continue;
        scratch_.Clear();
        SampleLayer(static_cast<int>(i), scratch_);
        // Higher layers are blended over the result so far in index order; a layer with zero
        // weight is not sampled, yet its clock and events still run.
        pose_.Blend(scratch_, layers_[i].weight);
    }
    AnimationPose pose;
    // Applies from a local pose, since code run by Apply may call Update on this animator, which
    // clears and refills pose_.
    pose.values.swap(pose_.values);
    pose.Apply();  // may switch objects on or off, and so run their code
    pose_.values.swap(pose.values);
    if (!self || !isActiveAndEnabled() || ready_ != keep) return;

    // Taken for all layers before the first event fires, so an event on layer 0 that moves layer 2
    // is noticed when layer 2's turn comes.
    std::vector<int> serials(layers_.size());
    for (size_t i = 0; i < layers_.size(); ++i) serials[i] = layers_[i].serial;
    for (size_t i = 0; i < serials.size(); ++i) {
        if (!FireEvents(static_cast<int>(i), serials[i])) return;
        if (!self || ready_ != keep) return;
    }
    // A layer moved by an event is left out, because its recorded step range belongs to the state
    // it has just left.
    for (size_t i = 0; i < serials.size(); ++i)
        if (layers_[i].serial == serials[i]) CheckTransitions(static_cast<int>(i));
}

}  // namespace engine
