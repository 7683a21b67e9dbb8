#pragma once
// The legacy clip player: clips by name, Play / CrossFade / Stop, no state machine.
// Stepped once per frame in FramePhase::Animation while active and enabled; clip events
// go to the object as with Animator.
//
// Prefab fields: "clip" (the default clip, a resource path), "clips" (a list of resource
// paths, named after their files, or {"name": "Fall", "clip": "Anim/Pieces/BlueFall"}),
// "playAutomatically" (plays the default clip whenever the component is enabled),
// "wrapMode" ("Default" keeps each clip's own; "Once", "Loop", "PingPong",
// "ClampForever").
//
// A clip played Once stops after writing its last frame; ClampForever holds it and keeps
// playing. Play and CrossFade restart a clip that is playing already (a second request
// is a new play), which is what the piece animations ask for.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationClipEntry {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
};

template <>
struct FieldCodec<AnimationClipEntry> {
    static bool Read(const Json& j, AnimationClipEntry& v, FieldContext& ctx);
    static Json Write(const AnimationClipEntry& v, FieldContext& ctx);
};
template <>
struct FieldCodec<WrapMode> {
    static bool Read(const Json& j, WrapMode& v, FieldContext& ctx);
    static Json Write(const WrapMode& v, FieldContext&) { return static_cast<int>(v); }
};

class AnimationState {
public:
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    double time = 0;
    float speed = 1;
    float weight = 0;
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Default;

    float length() const { return clip ? clip->length : 0; }
    float normalizedTime() const;

private:
    friend class Animation;
    float fadeTarget = 0;
    float fadeSpeed = 0;  // weight per second; 0 = no fade running
    bool fresh = true;
    double stepFrom = 0;
    bool stepFirst = false;
    int order = 0;  // when it was last started, for blending in order
};

class Animation : public Behaviour {
public:
    Animation();
    ~Animation() override;

    std::shared_ptr<AnimationClip> clip;
    std::vector<AnimationClipEntry> clips;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    // The default clip; false when there is none.
    bool Play();
    // Stops the others and plays the named clip from its start; false when unknown.
    bool Play(std::string_view name);
    // Fades the named clip in and every other one out over fadeLength seconds.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    void Rewind(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    void AddClip(std::shared_ptr<AnimationClip> c, const std::string& name);
    void RemoveClip(std::string_view name);
    int GetClipCount() const;
    AnimationState* GetState(std::string_view name);
    AnimationState* operator[](std::string_view name) { return GetState(name); }
    // Writes the playing clips' values at their current times without stepping.
    void Sample();

    using Behaviour::Update;
    // Steps by dt seconds now, as the frame does.
    void Update(float dt);
    void FrameStep();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("clip", clip);
        v("clips", clips);
        v("playAutomatically", playAutomatically);
        v("wrapMode", wrapMode);
    }

    void OnEnable() override;

private:
    void SyncStates();
    AnimationState* Find(std::string_view name);
    const AnimationState* Find(std::string_view name) const;
    WrapMode WrapOf(const AnimationState& s) const;
    void StartState(AnimationState& s);
    void SamplePose(AnimationPose& out);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::shared_ptr<AnimationClip> syncedClip_;
    size_t syncedCount_ = static_cast<size_t>(-1);
    int nextOrder_ = 1;
    ClipBindingCache bindings_;
};

}  // namespace engine
