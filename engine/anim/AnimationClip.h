#pragma once
// An animation clip: curves on properties of an object tree and events at times.
// Loaded with Resources::Load<AnimationClip>("Anim/PopupOpen") from "Anim/PopupOpen.anim":
//
//   {
//     "length": 0.2,                 // seconds; default: the last key or event time
//     "wrapMode": "Once",            // Once | Loop | PingPong | ClampForever ("loop": true = Loop)
//     "curves": [
//       {"path": "", "type": "Transform", "property": "localScale.x",
//        "interpolation": "easeOut", "keys": [[0, 0.8], [0.2, 1.0]]},
//       {"path": "", "type": "Transform", "property": "localScale",        // vector shorthand:
//        "keys": [[0, [0.8, 0.8, 1]], [0.2, [1, 1, 1]]]},                   // .x .y .z curves
//       {"path": "content/Title", "type": "Image", "property": "color",    // colour shorthand:
//        "keys": [[0, [1, 1, 1, 0]], [0.2, [1, 1, 1, 1]]]},                 // .r .g .b .a curves
//       {"path": "", "type": "CanvasGroup", "property": "alpha",
//        "keys": [{"time": 0, "value": 0, "outTangent": 5}, {"time": 0.2, "value": 1}]},
//       {"path": "Badge", "type": "GameObject", "property": "active", "keys": [[0, 0], [0.1, 1]]}
//     ],
//     "sprites": [
//       {"path": "", "type": "SpriteRenderer", "property": "sprite",
//        "keys": [[0, "Images/cat_0"], [0.1, "Images/cat_1"]]}             // or {"time","sprite"}
//     ],
//     "events": [
//       {"time": 0.2, "function": "OnOpenAniEnd"},
//       {"time": 0.1, "function": "PlaySe", "int": 16}                     // or "string" / "float"
//     ]
//   }
//
// "path" is relative to the animated object ("" = the object itself, "a/b" = its child a's
// child b; inactive children count). "type" and "property" name a registered binding
// (AnimationBindings.h). Keys are [time, value] or {"time", "value", "inTangent",
// "outTangent", "interpolation"} as in AnimationCurve.h; GameObject.active holds its
// value until the next key (non-zero = active). A sprite key holds until the next one.
// An event calls the named method through GameObject::SendMessage on the animated
// object, with its argument as text.
//
// A malformed entry is logged with the file and the field and left out; a file that is not
// JSON gives an empty clip (logged once, since loaded clips are cached).
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
bool ParseWrapMode(std::string_view s, WrapMode& out);

struct FloatCurveBinding {
    std::string path;
    std::string type;
    std::string property;
    AnimationCurve curve;
};

struct SpriteKey {
    float time = 0;
    std::string sprite;                      // resource path
    mutable std::shared_ptr<Asset> loaded;   // filled on first use
    mutable bool tried = false;
};

struct SpriteCurveBinding {
    std::string path;
    std::string type;
    std::string property = "sprite";
    std::vector<SpriteKey> keys;  // sorted by time
};

struct AnimationEvent {
    enum class Arg { None, String, Int, Float };
    float time = 0;
    std::string functionName;
    Arg arg = Arg::None;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
    // The argument as SendMessage passes it.
    std::string Argument() const;
};

class AnimationClip : public Asset {
public:
    AnimationClip();
    // Unique per clip made in this run (players key their cached targets by it).
    uint64_t uid() const { return uid_; }

    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    float frameRate = 60;
    std::vector<FloatCurveBinding> curves;
    std::vector<SpriteCurveBinding> sprites;
    std::vector<AnimationEvent> events;  // sorted by time

    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
    void SetCurve(const std::string& path, const std::string& type, const std::string& property,
                  AnimationCurve curve);
    void AddEvent(AnimationEvent e);
    // Length from the keys and events when none was given.
    void RecalculateLength();

    // Clip time for a time that runs on from 0 under the given wrap (Default: the clip's).
    double LocalTime(double t, WrapMode mode = WrapMode::Default) const;
    // Writes the clip's values at `time` into the tree under go (one-off sampling).
    void SampleAnimation(GameObject* go, float time) const;

    static std::vector<std::string> Extensions() { return {".anim", ""}; }
    static std::shared_ptr<AnimationClip> FromBytes(const std::string& name, std::string bytes,
                                                    const std::string& ext, const std::string& origin);
    // Parses the JSON form; never null. Problems are logged against `origin`.
    static std::shared_ptr<AnimationClip> Parse(std::string_view text, const std::string& origin);
    static std::shared_ptr<AnimationClip> FromJson(const Json& j, const std::string& origin);

private:
    uint64_t uid_;
};

}  // namespace engine
