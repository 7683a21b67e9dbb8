/*
 * Reads clips from JSON and answers what playback asks of them: the length, the mapping of a
 * running time to a time inside the clip, and a one-off sample. Parse turns text into JSON, and
 * FromJson reads the plain fields before handing curves, sprites and events to their readers.
 * Those report a bad entry with its place in the file and go on with the next, so malformed text
 * or entries still yield a clip. Sprite keys and events are kept in time order, and the length is
 * worked out last unless the file gives a valid one.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/ClipPlayback.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Runs during static initialisation so that clip fields given as paths load through Resources.
// Only the side effect counts, hence the unused bool.
[[maybe_unused]] const bool g_loaderRegistered = [] {
    RegisterAssetFieldLoader(typeid(AnimationClip),
                             [](const std::string& p) -> std::shared_ptr<Asset> { return Resources::Load<AnimationClip>(p); });
    return true;
}();

void Problem(const std::string& origin, const std::string& field, const std::string& why) {
    Log::Errorf("{}: {}: {}", origin.empty() ? "animation clip" : origin, field, why);
}

// Errors of the nested readers come as "sub.field: why".
void ProblemIn(const std::string& origin, const std::string& field, const std::string& error) {
    // With field "curves[2]" the error "type: missing" is reported as "curves[2].type" with the
    // reason "missing". An error without the separator stays whole.
    auto sep = error.find(": ");
    if (sep == std::string::npos) Problem(origin, field, error);
    else Problem(origin, field + "." + error.substr(0, sep), error.substr(sep + 2));
}

bool IsColorProperty(const std::string& property) {
    std::string lower;
    for (char c : property) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("color") != std::string::npos || lower.find("colour") != std::string::npos;
}

// The first key's value, to tell plain curves from the vector shorthand.
const Json* FirstKeyValue(const Json& curve) {
    // contains comes before [] because looking up an absent key in a const Json is undefined. On
    // null the caller treats the curve as a plain one.
    const Json* keys = curve.is_object() ? (curve.contains("keys") ? &curve["keys"] : nullptr) : nullptr;
    if (!keys || !keys->is_array() || keys->empty()) return nullptr;
    const Json& k = (*keys)[0];
    if (k.is_array() && k.size() >= 2) return &k[1];
    if (k.is_object() && k.contains("value")) return &k["value"];
    return nullptr;
}

// An absent optional field counts as success and leaves out as it was. why is written only on
// failure, which ReadEvents relies on.
bool ReadString(const Json& o, const char* key, std::string& out, bool required, std::string& why) {
    auto it = o.find(key);
    if (it == o.end()) {
        if (required) why = std::string(key) + ": missing";
        return !required;
    }
    if (!it->is_string()) {
        why = std::string(key) + ": must be a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

void ReadCurves(const Json& list, AnimationClip& clip, const std::string& origin) {
    if (!list.is_array()) {
        Problem(origin, "curves", "must be an array");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        std::string field = fmt::format("curves[{}]", i);
        if (!c.is_object()) {
            Problem(origin, field, "must be an object");
            continue;
        }
        FloatCurveBinding b;
        std::string why;
        if (!ReadString(c, "path", b.path, false, why) || !ReadString(c, "type", b.type, true, why) ||
            !ReadString(c, "property", b.property, true, why)) {
            ProblemIn(origin, field, why);
            continue;
        }
        // active is a switch read at 0.5, so a linear ramp from 1 at 0 s to 0 at 1 s would flip it
        // just after 0.5 s instead of at the key.
        KeyInterpolation def = (b.type == "GameObject" && b.property == "active") ? KeyInterpolation::Constant
                                                                                  : KeyInterpolation::Linear;
        const Json* first = FirstKeyValue(c);
        // Vector shorthand: an entry whose values are arrays becomes one curve per component, so
        // "localPosition" with [0, 2, 0] gives localPosition.x, .y and .z. The first key alone
        // sets the count, capped at the four names.
        if (first && first->is_array()) {
            static const char* xyzw[] = {"x", "y", "z", "w"};
            static const char* rgba[] = {"r", "g", "b", "a"};
            const char** names = IsColorProperty(b.property) ? rgba : xyzw;
            size_t n = std::min<size_t>(first->size(), 4);
            if (n == 0) {
                Problem(origin, field + ".keys[0].value", "is an empty array");
                continue;
            }
            // Parts are gathered first, so a fault in one component drops the entire entry instead
            // of leaving half a vector in the clip.
            std::vector<FloatCurveBinding> parts;
            bool ok = true;
            for (size_t k = 0; k < n && ok; ++k) {
                FloatCurveBinding part = b;
                part.property = b.property + "." + names[k];
                std::string error;
                if (!AnimationCurve::FromJson(c, part.curve, error, def, static_cast<int>(k))) {
                    ProblemIn(origin, field, error);
                    ok = false;
                }
                parts.push_back(std::move(part));
            }
            if (ok)
                for (auto& p : parts) clip.curves.push_back(std::move(p));
            continue;
        }
        std::string error;
        if (!AnimationCurve::FromJson(c, b.curve, error, def)) {
            ProblemIn(origin, field, error);
            continue;
        }
        clip.curves.push_back(std::move(b));
    }
}

// An entry needs a type and a keys array; path and property may be left out. One bad key drops the
// whole entry.
void ReadSprites(const Json& list, AnimationClip& clip, const std::string& origin) {
    if (!list.is_array()) {
        Problem(origin, "sprites", "must be an array");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        std::string field = fmt::format("sprites[{}]", i);
        if (!c.is_object()) {
            Problem(origin, field, "must be an object");
            continue;
        }
        SpriteCurveBinding b;
        std::string why;
        if (!ReadString(c, "path", b.path, false, why) || !ReadString(c, "type", b.type, true, why) ||
            !ReadString(c, "property", b.property, false, why)) {
            ProblemIn(origin, field, why);
            continue;
        }
        auto keys = c.find("keys");
        if (keys == c.end() || !keys->is_array()) {
            Problem(origin, field + ".keys", "must be an array");
            continue;
        }
        bool ok = true;
        for (size_t k = 0; k < keys->size() && ok; ++k) {
            const Json& key = (*keys)[k];
            std::string kf = fmt::format("{}.keys[{}]", field, k);
            SpriteKey sk;
            if (key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_string()) {
                sk.time = key[0].get<float>();
                sk.sprite = key[1].get<std::string>();
            } else if (key.is_object() && key.contains("time") && key["time"].is_number() && key.contains("sprite") &&
                       key["sprite"].is_string()) {
                sk.time = key["time"].get<float>();
                sk.sprite = key["sprite"].get<std::string>();
            } else {
                Problem(origin, kf, "must be [time, \"sprite path\"] or {\"time\", \"sprite\"}");
                ok = false;
                break;
            }
            if (!Resources::NormalizePath(sk.sprite)) {
                Problem(origin, kf, "sprite path is not a resource path");
                ok = false;
                break;
            }
            b.keys.push_back(std::move(sk));
        }
        if (!ok) continue;
        // RecalculateLength takes the last key as the latest, so the keys are sorted here. The
        // stable sort leaves keys of equal time in file order.
        std::stable_sort(b.keys.begin(), b.keys.end(), [](const SpriteKey& a, const SpriteKey& x) { return a.time < x.time; });
        clip.sprites.push_back(std::move(b));
    }
}

void ReadEvents(const Json& list, AnimationClip& clip, const std::string& origin) {
    if (!list.is_array()) {
        Problem(origin, "events", "must be an array");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        std::string field = fmt::format("events[{}]", i);
        if (!e.is_object()) {
            Problem(origin, field, "must be an object");
            continue;
        }
        AnimationEvent ev;
        auto t = e.find("time");
        if (t == e.end() || !t->is_number() || !std::isfinite(t->get<double>()) || t->get<double>() < 0) {
            Problem(origin, field + ".time", "must be a number >= 0");
            continue;
        }
        ev.time = t->get<float>();
        std::string why;
        if (!ReadString(e, "function", ev.functionName, true, why) || ev.functionName.empty()) {
            // ReadString succeeds on an empty text, so an empty why means the name was there but
            // blank.
            if (why.empty()) Problem(origin, field + ".function", "is empty");
            else ProblemIn(origin, field, why);
            continue;
        }
        // Only one argument is taken, string before int before float. A present field of the wrong
        // type rejects the event; the others are not tried.
        if (auto s = e.find("string"); s != e.end()) {
            if (!s->is_string()) {
                Problem(origin, field + ".string", "must be a text");
                continue;
            }
            ev.arg = AnimationEvent::Arg::String;
            ev.stringParameter = s->get<std::string>();
        } else if (auto n = e.find("int"); n != e.end()) {
            if (!n->is_number_integer()) {
                Problem(origin, field + ".int", "must be an integer");
                continue;
            }
            ev.arg = AnimationEvent::Arg::Int;
            ev.intParameter = n->get<int>();
        } else if (auto f = e.find("float"); f != e.end()) {
            if (!f->is_number()) {
                Problem(origin, field + ".float", "must be a number");
                continue;
            }
            ev.arg = AnimationEvent::Arg::Float;
            ev.floatParameter = f->get<float>();
        }
        clip.AddEvent(std::move(ev));
    }
}

}  // namespace

AnimationClip::AnimationClip() {
    static uint64_t next = 1;
    uid_ = next++;
}

// Names are case-sensitive, "Clamp" is accepted as another word for Once, and out is untouched
// when the text is unknown.
bool ParseWrapMode(std::string_view s, WrapMode& out) {
    if (s == "Default") out = WrapMode::Default;
    else if (s == "Once" || s == "Clamp") out = WrapMode::Once;
    else if (s == "Loop") out = WrapMode::Loop;
    else if (s == "PingPong") out = WrapMode::PingPong;
    else if (s == "ClampForever") out = WrapMode::ClampForever;
    else return false;
    return true;
}

std::string AnimationEvent::Argument() const {
    switch (arg) {
        case Arg::String: return stringParameter;
        case Arg::Int: return std::to_string(intParameter);
        // fmt writes the shortest text that reads back the same, so 0.5 gives "0.5" where
        // std::to_string would give "0.500000".
        case Arg::Float: return fmt::format("{}", floatParameter);
        case Arg::None: break;
    }
    return {};
}

// Replaces the curve with the same path, type and property, or adds one. length is not updated;
// call RecalculateLength afterwards if the new curve may run longer.
void AnimationClip::SetCurve(const std::string& path, const std::string& type, const std::string& property,
                             AnimationCurve curve) {
    for (auto& c : curves)
        if (c.path == path && c.type == type && c.property == property) {
            c.curve = std::move(curve);
            return;
        }
    curves.push_back({path, type, property, std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent e) {
    // upper_bound inserts after events of equal time, so those keep the order in which they were
    // added.
    auto it = std::upper_bound(events.begin(), events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events.insert(it, std::move(e));
}

// Takes the latest time among curves, sprite keys and events, so an event after the last key
// extends the clip. It overwrites a length set before, and an empty clip gets 0.
void AnimationClip::RecalculateLength() {
    float l = 0;
    for (auto& c : curves) l = std::max(l, c.curve.lastTime());
    for (auto& s : sprites)
        if (!s.keys.empty()) l = std::max(l, s.keys.back().time);
    for (auto& e : events) l = std::max(l, e.time);
    length = l;
}

double AnimationClip::LocalTime(double t, WrapMode mode) const {
    double L = length;
    // Also keeps fmod from being called with 0, which would give NaN.
    if (L <= 0) return 0;
    switch (EffectiveWrap(*this, mode)) {
        case WrapMode::Loop: {
            // With L = 2, t = 5 gives 1, and t = -0.5 leaves fmod at -0.5, which is lifted to 1.5.
            // t = L gives 0, the start of the next round.
            double r = std::fmod(t, L);
            return r < 0 ? r + L : r;
        }
        case WrapMode::PingPong: {
            // One cycle is there and back, 2 * L. With L = 2, t = 3 lies on the way back and gives
            // 4 - 3 = 1; t = -0.5 becomes 3.5 and then 0.5.
            double r = std::fmod(t, 2 * L);
            if (r < 0) r += 2 * L;
            return r <= L ? r : 2 * L - r;
        }
        default:
            return std::clamp(t, 0.0, L);
    }
}

// The binding cache lasts for this one call, unlike the one Animation keeps, and no events are
// sent.
void AnimationClip::SampleAnimation(GameObject* go, float time) const {
    if (!go) return;
    ClipBindingCache cache;
    AnimationPose pose;
    cache.Sample(*this, LocalTime(time), go->transform(), pose);
    pose.Apply();
}

std::shared_ptr<AnimationClip> AnimationClip::FromBytes(const std::string&, std::string bytes, const std::string&,
                                                        const std::string& origin) {
    return Parse(bytes, origin);
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, const std::string& origin) {
    // Exceptions are off, so bad text comes back as a discarded value. The caller then gets an
    // empty clip with its path set, not null.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Problem(origin, "(file)", "not valid JSON; the clip is empty");
        auto clip = std::make_shared<AnimationClip>();
        clip->path = origin;
        return clip;
    }
    return FromJson(j, origin);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& j, const std::string& origin) {
    auto clip = std::make_shared<AnimationClip>();
    clip->path = origin;
    if (!j.is_object()) {
        Problem(origin, "(file)", "must be a JSON object; the clip is empty");
        return clip;
    }
    // A valid length in the file wins over the computed one, even 0 or one beyond the last key. An
    // invalid one is reported and the length is computed instead.
    bool hasLength = false;
    if (auto it = j.find("length"); it != j.end()) {
        if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0) {
            clip->length = it->get<float>();
            hasLength = true;
        } else {
            Problem(origin, "length", "must be a number >= 0");
        }
    }
    if (auto it = j.find("wrapMode"); it != j.end()) {
        if (!it->is_string() || !ParseWrapMode(it->get<std::string>(), clip->wrapMode))
            Problem(origin, "wrapMode", "must be Once, Loop, PingPong or ClampForever");
        // The text "Default" passes ParseWrapMode, but a clip needs a mode of its own, so it
        // becomes Once.
        if (clip->wrapMode == WrapMode::Default) clip->wrapMode = WrapMode::Once;
    } else if (auto lp = j.find("loop"); lp != j.end()) {
        if (lp->is_boolean()) clip->wrapMode = lp->get<bool>() ? WrapMode::Loop : WrapMode::Once;
        else Problem(origin, "loop", "must be true or false");
    }
    if (auto it = j.find("frameRate"); it != j.end()) {
        if (it->is_number() && it->get<double>() > 0) clip->frameRate = it->get<float>();
        else Problem(origin, "frameRate", "must be a number > 0");
    }
    if (auto it = j.find("curves"); it != j.end()) ReadCurves(*it, *clip, origin);
    if (auto it = j.find("sprites"); it != j.end()) ReadSprites(*it, *clip, origin);
    if (auto it = j.find("events"); it != j.end()) ReadEvents(*it, *clip, origin);
    if (!hasLength) clip->RecalculateLength();
    return clip;
}

}  // namespace engine
