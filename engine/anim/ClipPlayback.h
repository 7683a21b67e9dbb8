#pragma once
// Shared by Animator and the legacy Animation: sampled values of a frame (a pose), their
// blending, curve targets resolved once per player, and events passed in a time step.
#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationClip.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Transform;

struct AnimatedValue {
    Ref<Component> target;
    const PropertyBinding* binding = nullptr;
    float value = 0;
    std::shared_ptr<Asset> sprite;
};

class AnimationPose {
public:
    std::vector<AnimatedValue> values;

    void Clear() { values.clear(); }
    bool empty() const { return values.empty(); }
    AnimatedValue* Find(const Component* target, const PropertyBinding* binding);
    void Set(const AnimatedValue& v);
    // Mixes `over` in with weight w (0 keeps this pose, 1 takes `over`). A property only
    // `over` drives starts from its current value; switches and sprites change sides at
    // w = 0.5.
    void Blend(const AnimationPose& over, float w);
    void Apply() const;
};

// Curve targets of the clips one player samples, resolved on first use.
class ClipBindingCache {
public:
    void Sample(const AnimationClip& clip, double localTime, Transform* root, AnimationPose& out);
    void Clear() { entries_.clear(); }

private:
    struct Target {
        Ref<Component> component;
        const PropertyBinding* binding = nullptr;
        bool resolved = false;
        int retryIn = 0;  // samples to wait before looking again for a missing target
    };
    struct Entry {
        std::vector<Target> curves;
        std::vector<Target> sprites;
    };
    bool Resolve(Target& t, Transform* root, const std::string& path, const std::string& type,
                 const std::string& property, const AnimationClip& clip);
    std::unordered_map<uint64_t, Entry> entries_;  // by clip uid: a freed clip's address may come back
};

// Events passed while clip time runs from `from` to `to` (unwrapped; from <= to), in the
// order they are passed. includeFrom counts an event at exactly `from` (the first step
// of a play). Looping clips pass their events once per loop.
void CollectClipEvents(const AnimationClip& clip, WrapMode mode, double from, double to, bool includeFrom,
                       std::vector<const AnimationEvent*>& out);
// Calls the event's method on the object; logs once per clip and method without receiver.
bool SendClipEvent(GameObject* go, const AnimationClip& clip, const AnimationEvent& e);

// The clip's wrap under an override (Default keeps the clip's).
WrapMode EffectiveWrap(const AnimationClip& clip, WrapMode over);

}  // namespace engine
