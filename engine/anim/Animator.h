#pragma once
// Plays an AnimatorController on its object: one state per layer (two while a transition
// or cross-fade blends them), parameters that drive the transitions, clip events sent to
// the object. Stepped once per frame in FramePhase::Animation while active and enabled
// (after LateUpdate); Update(dt) steps it by hand.
//
// Prefab fields: "controller" (resource path, "Anim/PopupWindow"), "speed",
// "updateMode" ("Normal", "AnimatePhysics" or "UnscaledTime"), "applyRootMotion" and
// "cullingMode" (kept, not used).
//
// One frame of a layer: time advances (state speed x animator speed); the state's values
// (blended with the target state's while a transition runs) are written; the clip events
// passed in this step are sent; then, unless a transition runs or an event changed the
// state, the transitions are checked and at most one starts. The state is kept while the
// object is inactive or the animator disabled.
//
// Clip events go to the animator's own object (SendMessage), so their receivers (a
// window's WindowAniEvent, a piece's end-of-clip handler) sit on that object.
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/Component.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorStateInfo {
    std::string name;  // the state's name ("" when there is no state)
    int shortNameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    float normalizedTime = 0;  // loops count on past 1; a finished state stays at 1 or more
    float length = 0;          // seconds of the state's clip
    float speed = 1;
    bool loop = false;

    // The state's name or "Layer.State".
    bool IsName(std::string_view stateName) const;
    bool IsTag(std::string_view tag) const;
};

class Animator : public Behaviour {
public:
    enum class UpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
    static constexpr float kNoTime = -std::numeric_limits<float>::infinity();

    Animator();
    ~Animator() override;

    std::shared_ptr<AnimatorController> controller;
    float speed = 1;
    UpdateMode updateMode = UpdateMode::Normal;
    bool applyRootMotion = false;  // no root motion here
    int cullingMode = 0;           // everything is always animated

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller; }
    // Puts every layer in its default state with the default parameter values.
    void SetController(std::shared_ptr<AnimatorController> c);

    // Jumps to the state (layer -1: the first layer that has it). Without a time, a state
    // that is already current keeps running; another one starts at 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kNoTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kNoTime);
    // Blends from the current state to the named one over `duration` seconds; the target
    // starts at normalizedTimeOffset (0 without one). Crossing into the current state
    // restarts it.
    void CrossFade(std::string_view stateName, float duration, int layer = -1, float normalizedTimeOffset = kNoTime);
    void CrossFade(int stateHash, float duration, int layer = -1, float normalizedTimeOffset = kNoTime);
    void CrossFadeInFixedTime(std::string_view stateName, float duration, int layer = -1,
                              float normalizedTimeOffset = kNoTime) {
        CrossFade(stateName, duration, layer, normalizedTimeOffset);
    }

    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int hash) const;
    bool HasParameter(std::string_view name) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The target of the running transition (empty info when none runs).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;
    bool HasState(std::string_view stateName) const;
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Steps by dt seconds now (scaled by `speed`), as the frame does.
    using Behaviour::Update;
    void Update(float dt);
    // Forgets the resolved curve targets (after the tree under the animator changed).
    void Rebind() { bindings_.Clear(); }

    static int StringToHash(std::string_view s) { return AnimatorStringToHash(s); }

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("controller", controller);
        v("speed", speed);
        v("updateMode", updateMode);
        v("applyRootMotion", applyRootMotion);
        v("cullingMode", cullingMode);
    }

    // Frame side: steps with this frame's time.
    void FrameStep();

private:
    struct Param {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // A stretch of clip time passed by one state in the current step (for events).
    struct Window {
        int state = -1;
        double from = 0, to = 0;
        bool includeFrom = false;
    };
    struct Layer {
        int current = -1;
        double time = 0;    // seconds of clip time since the state started
        bool fresh = true;  // the next step counts events at its start time
        int next = -1;      // target of the running transition
        double nextTime = 0;
        bool nextFresh = true;
        double transElapsed = 0;
        double transDuration = 0;
        float weight = 1;
        int serial = 0;  // bumped whenever code or a transition changes the state
        // The current state's normalised times over the last step (exit times).
        double stepPrevNorm = 0, stepNorm = 0;
        bool stepFirst = false;
        Window windows[2];
        int windowCount = 0;
    };

    void Step(double dt);
    bool EnsureReady();
    bool FindState(std::string_view name, int hash, bool byHash, int& layer, int& state, const char* op) const;
    void StartState(Layer& l, int state, double time);
    void StartTransition(Layer& l, int layerIndex, int to, double durationSeconds, double offsetNorm);
    void DoPlay(int layer, int state, float normalizedTime);
    void DoCrossFade(int layer, int state, float duration, float offset);
    void Advance(int layer, double dt);
    void SampleLayer(int layer, AnimationPose& out);
    // False when the animator went away or stopped during the events.
    bool FireEvents(int layer, int serial);
    void CheckTransitions(int layer);
    bool ExitTimePassed(const Layer& l, float exitTime, bool loops) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    WrapMode WrapOf(const AnimatorState& s) const;
    // Parameter lookups; a missing name or a type mismatch is logged once and gives null.
    Param* ParamByName(std::string_view name, AnimatorParameterType want, const char* op) const;
    Param* ParamByHash(int hash, AnimatorParameterType want, const char* op) const;
    Param* ParamAt(int index, std::string_view label, AnimatorParameterType want, const char* op) const;
    // By name or by hash: one lookup for every typed accessor.
    Param* ParamBy(std::string_view name, AnimatorParameterType want, const char* op) const {
        return ParamByName(name, want, op);
    }
    Param* ParamBy(int hash, AnimatorParameterType want, const char* op) const { return ParamByHash(hash, want, op); }
    // The typed accessors: a missing or mistyped parameter sets nothing and reads as 0.
    template <auto Param::*Slot, class Key, class V>
    void SetParam(Key key, AnimatorParameterType want, const char* op, V value) {
        if (Param* p = ParamBy(key, want, op)) p->*Slot = value;
    }
    template <auto Param::*Slot, class Key>
    auto GetParam(Key key, AnimatorParameterType want, const char* op) const {
        const Param* p = ParamBy(key, want, op);
        return p ? p->*Slot : std::remove_cvref_t<decltype(p->*Slot)>{};
    }
    AnimatorStateInfo Info(int layer, int state, double time) const;

    std::shared_ptr<AnimatorController> ready_;  // the controller the runtime state belongs to
    std::vector<Layer> layers_;
    mutable std::vector<Param> params_;
    ClipBindingCache bindings_;
    AnimationPose pose_, scratch_;
    std::vector<const AnimationEvent*> events_;
};

}  // namespace engine

namespace engine {
template <>
struct FieldCodec<Animator::UpdateMode> {
    static bool Read(const Json& j, Animator::UpdateMode& v, FieldContext&);
    static Json Write(const Animator::UpdateMode& v, FieldContext&) { return static_cast<int>(v); }
};
}  // namespace engine
