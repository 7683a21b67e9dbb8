/*
 * Evaluates float curves made of keyframes and converts them to and from JSON. Evaluate finds its
 * segment by binary search, so the keys must stay sorted by time: the constructor sorts them and
 * AddKey inserts at the right place, while code that edits the key list directly has to keep that
 * order itself. A time outside the keys is first clamped or folded back into their range by the
 * wrap modes, then Segment interpolates with the mode of the key on its left. Parsing stops at the
 * first bad entry and hands back a text that names it.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The sort is stable, so keys with equal times keep the given order and form a jump. With (0,0),
// (1,5), (1,9), (2,9) the value climbs towards 5 just before time 1 and is 9 at time 1.
AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0, KeyInterpolation::Linear}, {t1, v1, 0, 0, KeyInterpolation::Linear}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0, KeyInterpolation::EaseInOut}, {t1, v1, 0, 0, KeyInterpolation::EaseInOut}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0, KeyInterpolation::Constant}, {t1, value, 0, 0, KeyInterpolation::Constant}});
}

void AnimationCurve::AddKey(const Keyframe& k) {
    // Finds the first key at or after k.time. An equal time is overwritten, otherwise the new key
    // goes in front of it, which keeps the list sorted without another sort.
    auto it = std::lower_bound(keys.begin(), keys.end(), k.time,
                               [](const Keyframe& a, float t) { return a.time < t; });
    if (it != keys.end() && it->time == k.time) *it = k;
    else keys.insert(it, k);
}

namespace {

float WrapInto(float t, float start, float end, CurveWrap mode) {
    float span = end - start;
    // Keys that all share one time leave no range to fold into, and fmod by zero would give NaN.
    if (span <= 0) return start;
    float rel = t - start;
    if (mode == CurveWrap::Loop) {
        rel = std::fmod(rel, span);
        // fmod keeps the sign of its first argument, so times before the start need one more span.
        // For keys from 1 to 3 and t = 0.5, rel is -0.5, becomes 1.5, and the result is 2.5.
        if (rel < 0) rel += span;
        return start + rel;
    }
    // Ping-pong: forward on even passes, backward on odd ones.
    float period = span * 2;
    rel = std::fmod(rel, period);
    if (rel < 0) rel += period;
    // For keys from 0 to 2 the period is 4, so t = 3 gives rel 3, which lies on the way back and
    // maps to 4 - 3 = 1.
    return start + (rel <= span ? rel : period - rel);
}

float Segment(const Keyframe& a, const Keyframe& b, float t) {
    float dt = b.time - a.time;
    // Guards the division below for two keys at the same time; the later one wins.
    if (dt <= 0) return b.value;
    float s = std::clamp((t - a.time) / dt, 0.0f, 1.0f);
    switch (a.interpolation) {
        case KeyInterpolation::Constant:
            return s >= 1.0f ? b.value : a.value;
        case KeyInterpolation::EaseIn:
            s = s * s;
            break;
        case KeyInterpolation::EaseOut:
            // Mirror image of EaseIn: halfway through the segment EaseIn has covered 0.25 of the
            // change and EaseOut 0.75.
            s = 1 - (1 - s) * (1 - s);
            break;
        case KeyInterpolation::EaseInOut:
            s = s * s * (3 - 2 * s);
            break;
        case KeyInterpolation::Smooth: {
            float s2 = s * s, s3 = s2 * s;
            float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
            // Tangents are in value per second while s runs from 0 to 1, hence the factor dt. From
            // value 0 with outTangent 2 to value 1 with inTangent 0 over one second, the middle is
            // 0.125 * 2 + 0.5 = 0.75. This returns directly because the curve may overshoot both
            // values, which the shared blend below cannot express.
            return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
        }
        case KeyInterpolation::Linear:
            break;
    }
    return a.value + (b.value - a.value) * s;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    // A curve without keys is 0 everywhere, and a single key is a constant whatever the wrap modes
    // say.
    if (keys.empty()) return 0;
    if (keys.size() == 1) return keys[0].value;
    float start = keys.front().time, end = keys.back().time;
    if (time < start) {
        if (preWrapMode == CurveWrap::Clamp) return keys.front().value;
        time = WrapInto(time, start, end, preWrapMode);
    } else if (time > end) {
        // Only times past the last key are wrapped. With loop on keys from 0 to 2, time 2 still
        // gives the last key's value, while time 4 folds to 0 and gives the first.
        if (postWrapMode == CurveWrap::Clamp) return keys.back().value;
        time = WrapInto(time, start, end, postWrapMode);
    }
    // Takes the first key strictly later than the time, so a time exactly on a key starts that
    // key's segment rather than ending the one before.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (it == keys.begin()) return keys.front().value;
    // Reached when the time equals the last key's time, as no key is later; there is no segment to
    // the right to interpolate.
    if (it == keys.end()) return keys.back().value;
    return Segment(*(it - 1), *it, time);
}

bool ParseKeyInterpolation(std::string_view s, KeyInterpolation& out) {
    struct Name {
        std::string_view name;
        KeyInterpolation value;
    };
    // Matching is case-sensitive. Two modes have a second spelling: "step" reads as constant and
    // "tangents" as smooth.
    static constexpr Name names[] = {{"linear", KeyInterpolation::Linear},
                                     {"constant", KeyInterpolation::Constant},
                                     {"step", KeyInterpolation::Constant},
                                     {"easeIn", KeyInterpolation::EaseIn},
                                     {"easeOut", KeyInterpolation::EaseOut},
                                     {"easeInOut", KeyInterpolation::EaseInOut},
                                     {"smooth", KeyInterpolation::Smooth},
                                     {"tangents", KeyInterpolation::Smooth}};
    for (auto& n : names)
        if (n.name == s) {
            out = n.value;
            return true;
        }
    return false;
}

bool ParseCurveWrap(std::string_view s, CurveWrap& out) {
    if (s == "clamp" || s == "once") out = CurveWrap::Clamp;
    else if (s == "loop") out = CurveWrap::Loop;
    else if (s == "pingPong") out = CurveWrap::PingPong;
    else return false;
    return true;
}

namespace {

// Inverse of ParseKeyInterpolation with one spelling per mode, so a curve read with "step" is
// written as "constant" and reads back as the same mode.
const char* InterpolationName(KeyInterpolation k) {
    switch (k) {
        case KeyInterpolation::Constant: return "constant";
        case KeyInterpolation::EaseIn: return "easeIn";
        case KeyInterpolation::EaseOut: return "easeOut";
        case KeyInterpolation::EaseInOut: return "easeInOut";
        case KeyInterpolation::Smooth: return "smooth";
        case KeyInterpolation::Linear: break;
    }
    return "linear";
}

const char* WrapName(CurveWrap w) {
    switch (w) {
        case CurveWrap::Loop: return "loop";
        case CurveWrap::PingPong: return "pingPong";
        case CurveWrap::Clamp: break;
    }
    return "clamp";
}

// A key value: a number, or element `component` of an array.
bool ReadValue(const Json& v, int component, float& out, std::string& why) {
    // A negative component means a scalar property, for which an array is an error; from 0 up the
    // value must be an array and that element is taken.
    if (component < 0) {
        if (!v.is_number()) {
            why = "must be a number";
            return false;
        }
        out = v.get<float>();
        return true;
    }
    if (v.is_array()) {
        if (static_cast<size_t>(component) >= v.size() || !v[component].is_number()) {
            why = "has no number at index " + std::to_string(component);
            return false;
        }
        out = v[component].get<float>();
        return true;
    }
    why = "must be an array of numbers";
    return false;
}

bool ReadNumber(const Json& o, const char* key, float& out, std::string& why) {
    auto it = o.find(key);
    // An absent key counts as success and leaves the caller's default in place; only a value of
    // the wrong type fails.
    if (it == o.end()) return true;
    if (!it->is_number()) {
        why = std::string(key) + ": must be a number";
        return false;
    }
    out = it->get<float>();
    return true;
}

}  // namespace

bool AnimationCurve::FromJson(const Json& j, AnimationCurve& out, std::string& error,
                              KeyInterpolation defaultInterpolation, int component) {
    // Starts from an empty curve, so after a failure out has no keys, although wrap modes read
    // before the error may already be set.
    out = AnimationCurve();
    const Json* keyList = &j;
    if (j.is_object()) {
        if (auto it = j.find("interpolation"); it != j.end()) {
            // Overwrites the default passed by the caller, so the curve's own setting applies to
            // each key that names none.
            if (!it->is_string() || !ParseKeyInterpolation(it->get<std::string>(), defaultInterpolation)) {
                error = "interpolation: unknown value";
                return false;
            }
        }
        for (auto [key, field] : {std::pair{"preWrap", &out.preWrapMode}, std::pair{"postWrap", &out.postWrapMode}}) {
            auto it = j.find(key);
            if (it == j.end()) continue;
            if (!it->is_string() || !ParseCurveWrap(it->get<std::string>(), *field)) {
                error = std::string(key) + ": unknown value";
                return false;
            }
        }
        auto it = j.find("keys");
        if (it == j.end()) {
            error = "keys: missing";
            return false;
        }
        keyList = &*it;
    }
    if (!keyList->is_array()) {
        error = "keys: must be an array";
        return false;
    }
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < keyList->size(); ++i) {
        const Json& k = (*keyList)[i];
        std::string prefix = "keys[" + std::to_string(i) + "]";
        std::string why;
        Keyframe key;
        key.interpolation = defaultInterpolation;
        if (k.is_array()) {
            if (k.size() < 2 || !k[0].is_number()) {
                error = prefix + ": must be [time, value]";
                return false;
            }
            key.time = k[0].get<float>();
            if (!ReadValue(k[1], component, key.value, why)) {
                error = prefix + ": value " + why;
                return false;
            }
            if (k.size() > 2) {
                if (!k[2].is_string() || !ParseKeyInterpolation(k[2].get<std::string>(), key.interpolation)) {
                    error = prefix + ": interpolation: unknown value";
                    return false;
                }
            }
        } else if (k.is_object()) {
            auto t = k.find("time");
            auto v = k.find("value");
            if (t == k.end() || !t->is_number()) {
                error = prefix + ".time: must be a number";
                return false;
            }
            if (v == k.end()) {
                error = prefix + ".value: missing";
                return false;
            }
            key.time = t->get<float>();
            if (!ReadValue(*v, component, key.value, why)) {
                error = prefix + ".value: " + why;
                return false;
            }
            bool tangents = k.contains("inTangent") || k.contains("outTangent");
            if (!ReadNumber(k, "inTangent", key.inTangent, why) || !ReadNumber(k, "outTangent", key.outTangent, why)) {
                error = prefix + "." + why;
                return false;
            }
            // Order matters here: a tangent switches the key to Smooth, and an explicit
            // interpolation read next still overrides that.
            if (tangents) key.interpolation = KeyInterpolation::Smooth;
            if (auto in = k.find("interpolation"); in != k.end()) {
                if (!in->is_string() || !ParseKeyInterpolation(in->get<std::string>(), key.interpolation)) {
                    error = prefix + ".interpolation: unknown value";
                    return false;
                }
            }
        } else {
            error = prefix + ": must be [time, value] or an object";
            return false;
        }
        // A JSON number too large for a float can arrive as infinity. A NaN time would also break
        // the ordering that the sort and the search rely on.
        if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
            error = prefix + ": not a finite number";
            return false;
        }
        keys.push_back(key);
    }
    // The assignment below replaces the whole curve, wrap modes included, so they are carried
    // across it. The constructor sorts the keys, which may therefore be listed in any order.
    CurveWrap pre = out.preWrapMode, post = out.postWrapMode;
    out = AnimationCurve(std::move(keys));
    out.preWrapMode = pre;
    out.postWrapMode = post;
    return true;
}

Json AnimationCurve::ToJson() const {
    Json list = Json::array();
    for (auto& k : keys) {
        Json o = {{"time", k.time}, {"value", k.value}, {"interpolation", InterpolationName(k.interpolation)}};
        if (k.interpolation == KeyInterpolation::Smooth) {
            o["inTangent"] = k.inTangent;
            o["outTangent"] = k.outTangent;
        }
        list.push_back(std::move(o));
    }
    return {{"keys", list}, {"preWrap", WrapName(preWrapMode)}, {"postWrap", WrapName(postWrapMode)}};
}

bool FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& v, FieldContext& ctx) {
    std::string error;
    // Parses into a local curve so that v keeps its former value when the JSON is rejected.
    AnimationCurve c;
    if (!AnimationCurve::FromJson(j, c, error)) {
        ctx.Error("curve", error);
        return false;
    }
    v = std::move(c);
    return true;
}

}  // namespace engine
