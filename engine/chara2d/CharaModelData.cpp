/*
 * Parses a JSON model into CharaModelData, refusing the whole model at the first fault, and
 * provides the lookups and track sampling that posing needs. Parse reads parameters, then parts,
 * then animations, and that order matters: names are turned into vector indices, which works only
 * against a list already filled. One Reader carries the first error through the calls, and each
 * false return stops its caller. What comes out has valid indices, keys in ascending time and
 * positive durations, which Evaluate and the pose code build on.
 */
#include "engine/chara2d/CharaModelData.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine::chara2d {

namespace {

using Json = nlohmann::json;

// Templates name their model by resource path: {"type": "CharaModel", "model": "Chara2D/Models/cat_001"}.
[[maybe_unused]] const bool kLoader = [] {
    // The lambda runs for its side effect while static objects are initialised: it registers how a
    // path in a template field becomes a loaded model. The stored true has no meaning of its own.
    RegisterAssetFieldLoader(std::type_index(typeid(CharaModelData)),
                             [](const std::string& path) -> std::shared_ptr<Asset> { return Resources::Load<CharaModelData>(path); });
    return true;
}();

// Collects the first fault; every reader returns false once one is found.
struct Reader {
    std::string error;
    // Returns false in every case, so a reader can report and stop in one statement. A later fault
    // doesn't replace the first message.
    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }
};

// The type test has to come first, because get<double>() throws on a value that isn't a number.
bool IsFinite(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// A missing key is no fault: out keeps the default it came with. A key that is present but null is
// refused, like any other non-number.
bool ReadFloat(Reader& r, const Json& obj, const char* key, float& out, std::string_view where) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!IsFinite(*it)) return r.Fail(std::string(where) + ": '" + key + "' is not a number");
    const double v = it->get<double>();
    // Checked while still a double, so a value too large for a float never reaches the cast.
    if (std::abs(v) > 1e6) return r.Fail(std::string(where) + ": '" + key + "' is out of range");
    out = static_cast<float>(v);
    return true;
}

bool ReadText(Reader& r, const Json& obj, const char* key, std::string& out, std::string_view where) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_string()) return r.Fail(std::string(where) + ": '" + key + "' is not a text");
    out = it->get<std::string>();
    // The limit counts bytes, not characters: 256 bytes pass, 257 don't, and accented letters use
    // up more than one each in UTF-8.
    if (out.size() > CharaModelData::kMaxTextLength) return r.Fail(std::string(where) + ": '" + key + "' is too long");
    return true;
}

bool ReadVector2(Reader& r, const Json& obj, const char* key, Vector2& out, std::string_view where) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    // The size is tested before the elements, since indexing a const JSON array past its end is
    // undefined.
    if (!it->is_array() || it->size() != 2 || !IsFinite((*it)[0]) || !IsFinite((*it)[1]))
        return r.Fail(std::string(where) + ": '" + key + "' is not [x, y]");
    out = Vector2(static_cast<float>((*it)[0].get<double>()), static_cast<float>((*it)[1].get<double>()));
    if (std::abs(out.x) > 1e6f || std::abs(out.y) > 1e6f) return r.Fail(std::string(where) + ": '" + key + "' is out of range");
    return true;
}

// An optional list under key; a missing key is an empty list.
const Json* ListOf(Reader& r, const Json& obj, const char* key, size_t limit) {
    // Static, so the returned pointer outlives the call. Null is thus left to mean a fault, and
    // callers can loop over a missing list without a special case.
    static const Json empty = Json::array();
    auto it = obj.find(key);
    if (it == obj.end()) return &empty;
    if (!it->is_array()) {
        r.Fail(std::string("'") + key + "' is not a list");
        return nullptr;
    }
    if (it->size() > limit) {
        r.Fail(std::string("too many ") + key);
        return nullptr;
    }
    return &*it;
}

// Names must match exactly, including case, and out is left alone when none does.
bool ParseProperty(std::string_view s, CharaModelData::Property& out) {
    using P = CharaModelData::Property;
    static const std::pair<std::string_view, P> names[] = {{"x", P::X},           {"y", P::Y},
                                                           {"rotation", P::Rotation}, {"scaleX", P::ScaleX},
                                                           {"scaleY", P::ScaleY}, {"opacity", P::Opacity}};
    for (auto& [n, p] : names)
        if (n == s) {
            out = p;
            return true;
        }
    return false;
}

bool ParseInterp(std::string_view s, CharaModelData::Interp& out) {
    using I = CharaModelData::Interp;
    if (s == "linear") out = I::Linear;
    else if (s == "smooth") out = I::Smooth;
    else if (s == "step") out = I::Step;
    else return false;
    return true;
}

// Runs before ReadParts, which looks up each part's parameter in the list filled here.
bool ReadParameters(Reader& r, const Json& root, CharaModelData& m) {
    const Json* list = ListOf(r, root, "parameters", CharaModelData::kMaxParameters);
    if (!list) return false;
    for (const Json& p : *list) {
        if (!p.is_object()) return r.Fail("a parameter is not an object");
        CharaModelData::Parameter def;
        if (!ReadText(r, p, "id", def.id, "parameter")) return false;
        if (def.id.empty()) return r.Fail("a parameter has no id");
        const std::string where = "parameter '" + def.id + "'";
        if (!ReadFloat(r, p, "default", def.defaultValue, where) || !ReadFloat(r, p, "min", def.min, where) ||
            !ReadFloat(r, p, "max", def.max, where))
            return false;
        // This test must stay ahead of the clamp, as std::clamp is undefined when min is above
        // max. After it, a default of 2 in the range 0 to 1 is quietly brought to 1 rather than
        // refused.
        if (def.min > def.max) return r.Fail(where + ": min is above max");
        def.defaultValue = std::clamp(def.defaultValue, def.min, def.max);
        m.parameters.push_back(std::move(def));
    }
    return true;
}

bool ReadParts(Reader& r, const Json& root, CharaModelData& m) {
    const Json* list = ListOf(r, root, "parts", CharaModelData::kMaxParts);
    if (!list) return false;
    for (const Json& p : *list) {
        if (!p.is_object()) return r.Fail("a part is not an object");
        CharaModelData::Part part;
        if (!ReadText(r, p, "id", part.id, "part")) return false;
        if (part.id.empty()) return r.Fail("a part has no id");
        const std::string where = "part '" + part.id + "'";
        // m.parts holds just the parts read so far, so the second of two equal ids is the one
        // reported.
        if (m.FindPart(part.id) >= 0) return r.Fail(where + " is listed twice");
        std::string parent, parameter;
        if (!ReadText(r, p, "sprite", part.sprite, where) || !ReadText(r, p, "parent", parent, where) ||
            !ReadText(r, p, "parameter", parameter, where) || !ReadVector2(r, p, "position", part.position, where) ||
            !ReadFloat(r, p, "rotation", part.rotation, where) || !ReadVector2(r, p, "scale", part.scale, where) ||
            !ReadFloat(r, p, "opacity", part.opacity, where))
            return false;
        if (!parent.empty()) {
            // The part itself isn't in the list yet, so a forward reference, a self reference and
            // hence any cycle are refused. CharaModel::Build needs this, because it creates the
            // objects in list order and takes the parent's transform from those already made.
            part.parent = m.FindPart(parent);
            if (part.parent < 0) return r.Fail(where + ": parent '" + parent + "' is not an earlier part");
        }
        if (!parameter.empty()) {
            part.parameter = m.FindParameter(parameter);
            if (part.parameter < 0) return r.Fail(where + ": parameter '" + parameter + "' is not declared");
        }
        part.opacity = std::clamp(part.opacity, 0.0f, 1.0f);
        // The default is the part's own index, so without explicit orders later parts draw in
        // front of earlier ones.
        part.order = static_cast<int>(m.parts.size());
        if (auto order = p.find("order"); order != p.end()) {
            // The 1e9 keeps get from being called on a non-number and fails the range test as
            // well. Only JSON integers pass: 2 is accepted, while 2.0 is stored as a float and
            // refused. The range also keeps the cast to int within bounds.
            const double o = order->is_number() ? order->get<double>() : 1e9;
            if (!order->is_number_integer() || o < -100000 || o > 100000)
                return r.Fail(where + ": 'order' is not a whole number");
            part.order = static_cast<int>(o);
        }
        m.parts.push_back(std::move(part));
    }
    return true;
}

// keyBudget is shared by all tracks of the model and shrinks with each one: after a track of 4000
// keys, 96 of the 4096 are left for the rest.
bool ReadTrack(Reader& r, const Json& t, const CharaModelData& m, const std::string& anim, size_t& keyBudget,
               CharaModelData::Track& track) {
    const std::string where = "animation '" + anim + "'";
    if (!t.is_object()) return r.Fail(where + ": a track is not an object");
    std::string part, property, interp = "linear";
    if (!ReadText(r, t, "part", part, where) || !ReadText(r, t, "property", property, where) ||
        !ReadText(r, t, "interp", interp, where))
        return false;
    // A track without a part name ends here too, because ids are never empty and the lookup gives
    // -1.
    track.part = m.FindPart(part);
    if (track.part < 0) return r.Fail(where + ": unknown part '" + part + "'");
    if (!ParseProperty(property, track.property)) return r.Fail(where + ": unknown property '" + property + "'");
    if (!ParseInterp(interp, track.interp)) return r.Fail(where + ": unknown interpolation '" + interp + "'");
    auto keys = t.find("keys");
    if (keys == t.end() || !keys->is_array() || keys->empty()) return r.Fail(where + ": a track has no keys");
    // Compared before subtracting, since the unsigned budget would wrap round to a huge number.
    if (keys->size() > keyBudget) return r.Fail(where + ": too many keys");
    keyBudget -= keys->size();
    for (const Json& k : *keys) {
        if (!k.is_array() || k.size() != 2 || !IsFinite(k[0]) || !IsFinite(k[1]))
            return r.Fail(where + ": a key is not [time, value]");
        CharaModelData::Key key{static_cast<float>(k[0].get<double>()), static_cast<float>(k[1].get<double>())};
        if (key.time < 0 || key.time > 1e4f || std::abs(key.value) > 1e6f) return r.Fail(where + ": a key is out of range");
        // Equal times are allowed and make a sudden jump; only a step backwards is refused,
        // because Evaluate searches the keys with a binary search.
        if (!track.keys.empty() && key.time < track.keys.back().time)
            return r.Fail(where + ": key times go backwards");
        track.keys.push_back(key);
    }
    return true;
}

bool ReadAnimations(Reader& r, const Json& root, CharaModelData& m) {
    const Json* list = ListOf(r, root, "animations", CharaModelData::kMaxAnimations);
    if (!list) return false;
    // Both budgets span the whole model, not one animation, so splitting tracks over many
    // animations doesn't raise the limit.
    size_t trackBudget = CharaModelData::kMaxTracks;
    size_t keyBudget = CharaModelData::kMaxKeys;
    for (const Json& a : *list) {
        if (!a.is_object()) return r.Fail("an animation is not an object");
        CharaModelData::Animation anim;
        if (!ReadText(r, a, "name", anim.name, "animation")) return false;
        if (anim.name.empty()) return r.Fail("an animation has no name");
        const std::string where = "animation '" + anim.name + "'";
        if (!ReadFloat(r, a, "duration", anim.duration, where)) return false;
        // UpdatePose takes the clock modulo the duration, which would give NaN for zero. A
        // duration of exactly 0.001 is refused as well.
        if (!(anim.duration > 0.001f) || anim.duration > 1e4f) return r.Fail(where + ": the duration is not positive");
        if (auto loop = a.find("loop"); loop != a.end()) {
            if (!loop->is_boolean()) return r.Fail(where + ": 'loop' is not true or false");
            anim.loop = loop->get<bool>();
        }
        auto tracks = a.find("tracks");
        // An animation without tracks is valid and leaves the parts in their rest pose.
        if (tracks != a.end()) {
            if (!tracks->is_array()) return r.Fail(where + ": 'tracks' is not a list");
            if (tracks->size() > trackBudget) return r.Fail("too many tracks");
            trackBudget -= tracks->size();
            for (const Json& t : *tracks) {
                CharaModelData::Track track;
                if (!ReadTrack(r, t, m, anim.name, keyBudget, track)) return false;
                anim.tracks.push_back(std::move(track));
            }
        }
        m.animations.push_back(std::move(anim));
    }
    return true;
}

float Ease(CharaModelData::Interp interp, float u) {
    switch (interp) {
        case CharaModelData::Interp::Step: return 0;
        case CharaModelData::Interp::Smooth: return u * u * (3 - 2 * u);
        case CharaModelData::Interp::Linear: break;
    }
    return u;
}

}  // namespace

// Holds the first value before the first key and the last value after the last one. For keys (0,
// 0), (2, -10), (4, 0) and t = 2.5, u is 0.25: linear gives -10 + 10 * 0.25 = -7.5, smooth about
// -8.44.
float CharaModelData::Track::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Keys are few per track; the first later key is found by a binary search.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    // The returns above leave t strictly between the first and last key time, so next is neither
    // begin nor end and both neighbours exist. Where inner keys share a time, a is the last of
    // them: with (0, 0), (1, 2), (1, 5), (3, 5), t = 1 gives 5.
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float u = Ease(interp, (t - a.time) / span);
    return a.value + (b.value - a.value) * u;
}

std::shared_ptr<CharaModelData> CharaModelData::Parse(std::string_view json, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<CharaModelData> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // The false turns exceptions off; broken text comes back as a discarded value instead.
    Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded()) return fail("not JSON");
    if (!root.is_object()) return fail("not a JSON object");
    auto m = std::make_shared<CharaModelData>();
    Reader r;
    // The || chain fixes the reading order and stops at the first reader that fails, whose reason
    // is then in r.error.
    if (!ReadText(r, root, "defaultAnimation", m->defaultAnimation, "model") || !ReadParameters(r, root, *m) ||
        !ReadParts(r, root, *m) || !ReadAnimations(r, root, *m))
        return fail(r.error);
    // An empty default is fine, as FindAnimation then falls back to the first animation; a name
    // that matches nothing is refused here.
    if (!m->defaultAnimation.empty() &&
        std::none_of(m->animations.begin(), m->animations.end(),
                     [&](const Animation& a) { return a.name == m->defaultAnimation; }))
        return fail("the default animation '" + m->defaultAnimation + "' is not listed");
    return m;
}

std::shared_ptr<CharaModelData> CharaModelData::FromBytes(const std::string& name, std::string bytes,
                                                          const std::string& /*ext*/, const std::string& origin) {
    std::string error;
    auto m = Parse(bytes, &error);
    // The log names the origin when there is one, otherwise the resource name; the caller just
    // gets null.
    if (!m) Log::Errorf("chara2d: model '{}' refused: {}", origin.empty() ? name : origin, error);
    return m;
}

// A linear search giving -1 for no match. ReadParts calls it on the half-filled list, so it must
// not assume a complete model.
int CharaModelData::FindPart(std::string_view id) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].id == id) return static_cast<int>(i);
    return -1;
}

int CharaModelData::FindParameter(std::string_view id) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].id == id) return static_cast<int>(i);
    return -1;
}

// Asking for "walk" in a model that lacks it gives the default animation. The pointer leads into
// animations and is good only while that vector is unchanged.
const CharaModelData::Animation* CharaModelData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    for (const auto& a : animations)
        if (a.name == defaultAnimation) return &a;
    return animations.empty() ? nullptr : &animations.front();
}

}  // namespace engine::chara2d
