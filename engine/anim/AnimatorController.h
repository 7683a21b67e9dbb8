#pragma once
// A state machine of clips for Animator. Loaded with
// Resources::Load<AnimatorController>("Anim/PopupWindow") from "Anim/PopupWindow.controller"
// (the path with ".controller" works too); prefab fields name it the same way:
//
//   {
//     "parameters": [
//       {"name": "OpenTrigger", "type": "Trigger"},
//       {"name": "IsNewMail", "type": "Bool", "default": false},
//       {"name": "AniSwitch", "type": "Int", "default": 0},
//       {"name": "velocity", "type": "Float", "default": 0}
//     ],
//     "layers": [{
//       "name": "Base Layer",              // default "Base Layer" (layer 0), "Layer N" after
//       "weight": 1,                       // layers above 0 blend over the ones below
//       "defaultState": "Idle",            // default: the first state
//       "states": [
//         {"name": "Idle"},                                  // no clip: drives nothing, 1 s long
//         {"name": "Open", "clip": "Anim/IconOpen", "speed": 1, "loop": false, "tag": "open"}
//       ],
//       "transitions": [
//         {"from": "Idle", "to": "Open", "conditions": [{"parameter": "OpenTrigger", "mode": "If"}]},
//         {"from": "AnyState", "to": "Idle",
//          "conditions": [{"parameter": "AniSwitch", "mode": "Equals", "threshold": 0}],
//          "duration": 0.1, "canTransitionToSelf": false},
//         {"from": "Open", "to": "Idle", "hasExitTime": true, "exitTime": 1.0,
//          "duration": 0.25, "fixedDuration": false, "offset": 0}
//       ]
//     }]
//   }
//
// States: "clip" is a resource path (or a clip object in the .anim form, for small
// one-off clips); "loop" overrides the clip's wrap; "speed" multiplies the animator's
// speed. Transitions: "from" is a state or "AnyState" (checked before the
// state's own, in file order); conditions all have to hold: If / IfNot (bool or trigger),
// Greater / Less (int or float against "threshold"), Equals / NotEqual (int). A transition
// that fires consumes the triggers it tests. "hasExitTime" adds the condition that the
// state's normalised time passes "exitTime" in this frame (every loop when the state loops
// and exitTime < 1). "duration" is seconds, or a share of the source state's length with
// "fixedDuration": false; the two states blend linearly over it. "offset" is the normalised
// start time of the target. "canTransitionToSelf" (AnyState only; default false) lets an
// any-state transition restart the state it leads to. While a transition runs no other
// one is taken. A transition with neither conditions nor an exit time would fire at once
// every frame and is left out.
//
// A malformed entry is logged with the file and the field and left out (the rest loads);
// a file that is not JSON gives a controller without states (logged once, the asset is
// cached). A clip that cannot be loaded leaves its state without a clip.
#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // state index, -1 for AnyState
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    bool fixedDuration = true;
    float offset = 0;
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;      // hash of the name
    int fullPathHash = 0;  // hash of "Layer Name.State Name"
    std::string tag;
    int tagHash = 0;
    std::string clipPath;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    int loop = -1;  // -1: as the clip, 0: once, 1: loop
    std::vector<int> transitions;  // indices into the layer's transitions, in file order

    bool loops() const { return loop >= 0 ? loop == 1 : (clip && clip->isLooping()); }
    // Seconds of clip time; a state without clip counts as 1 s.
    double length() const { return clip ? std::max(static_cast<double>(clip->length), 0.0) : 1.0; }
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    int defaultState = -1;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyStateTransitions;

    int FindState(std::string_view name) const;
    int FindStateByHash(int hash) const;
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::string_view name) const;
    int FindParameterByHash(int hash) const;

    static std::vector<std::string> Extensions() { return {".controller", ""}; }
    static std::shared_ptr<AnimatorController> FromBytes(const std::string& name, std::string bytes,
                                                         const std::string& ext, const std::string& origin);
    // Never null; problems are logged against `origin`.
    static std::shared_ptr<AnimatorController> Parse(std::string_view text, const std::string& origin);
    static std::shared_ptr<AnimatorController> FromJson(const Json& j, const std::string& origin);
};

// The 32-bit hash of a state or parameter name (CRC-32 of the UTF-8 bytes).
int AnimatorStringToHash(std::string_view s);

}  // namespace engine
