#pragma once
// A float curve over time: keys with a value, tangents and an interpolation for the
// segment that starts at the key. Clips animate properties with these, and game code
// evaluates them for flight paths and such (a prefab field of this type reads the same
// JSON as a clip curve, see AnimationClip.h):
//
//   [[0, 0], [0.5, 1]]                                   keys as [time, value]
//   {"interpolation": "easeInOut", "postWrap": "loop",
//    "keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1}]}
//
// Interpolations: "linear" (default), "constant" (holds the key's value until the next
// key), "easeIn", "easeOut", "easeInOut", "smooth" (Hermite on inTangent/outTangent in
// value per second; the default of a key that gives a tangent). Wraps: "clamp" (default),
// "loop", "pingPong".
#include "engine/core/Reflection.h"

#include <string>
#include <vector>

namespace engine {

enum class KeyInterpolation { Linear, Constant, EaseIn, EaseOut, EaseInOut, Smooth };
enum class CurveWrap { Clamp, Loop, PingPong };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
};

class AnimationCurve {
public:
    std::vector<Keyframe> keys;  // sorted by time
    CurveWrap preWrapMode = CurveWrap::Clamp;
    CurveWrap postWrapMode = CurveWrap::Clamp;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;
    // Inserts in time order; a key at an existing time replaces it.
    void AddKey(const Keyframe& k);
    int length() const { return static_cast<int>(keys.size()); }
    float firstTime() const { return keys.empty() ? 0 : keys.front().time; }
    float lastTime() const { return keys.empty() ? 0 : keys.back().time; }

    // Reads the JSON form above. A key's value may be an array (vector properties of
    // clips); component picks element `component` of such values (-1: plain numbers
    // only). On failure `error` names the field and the reason.
    static bool FromJson(const Json& j, AnimationCurve& out, std::string& error,
                         KeyInterpolation defaultInterpolation = KeyInterpolation::Linear, int component = -1);
    Json ToJson() const;
};

bool ParseKeyInterpolation(std::string_view s, KeyInterpolation& out);
bool ParseCurveWrap(std::string_view s, CurveWrap& out);

template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(const Json& j, AnimationCurve& v, FieldContext& ctx);
    static Json Write(const AnimationCurve& v, FieldContext&) { return v.ToJson(); }
};

}  // namespace engine
