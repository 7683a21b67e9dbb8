/*
 * Turns the JSON text of an animator controller into parameters, layers, states and transitions,
 * with names resolved to indices. Parse feeds FromJson, which reads the parameters first and then
 * each layer; within a layer the states come before the default state and the transitions, since
 * later steps look up what earlier ones stored. Bad entries are logged with the path of the field
 * and then dropped or left at a default, so loading goes on and the caller still gets a
 * controller, possibly an empty one. The lookups by name or hash serve both the reading here and
 * callers elsewhere.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <cmath>

namespace engine {

namespace {
// The initialiser runs during static initialisation for its side effect: it registers how a path
// held in an AnimatorController field becomes a loaded asset. The bool exists only to give the
// lambda something to initialise.
[[maybe_unused]] const bool g_loaderRegistered = [] {
    RegisterAssetFieldLoader(typeid(AnimatorController), [](const std::string& p) -> std::shared_ptr<Asset> {
        return Resources::Load<AnimatorController>(p);
    });
    return true;
}();

// Logs "origin: field: why" as an error and changes nothing else; the caller decides whether to
// skip the entry or keep a default.
void Problem(const std::string& origin, const std::string& field, const std::string& why) {
    Log::Errorf("{}: {}: {}", origin.empty() ? "animator controller" : origin, field, why);
}

// Compares without regard to case, byte by byte. The casts matter because std::tolower is
// undefined for negative values, which a plain char above 127 can give.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Case is ignored here, so "trigger" and "Trigger" are the same type, and "Integer" is accepted
// for Int. On false, out is left as it was.
bool ParseParameterType(std::string_view s, AnimatorParameterType& out) {
    if (SameText(s, "Float")) out = AnimatorParameterType::Float;
    else if (SameText(s, "Int") || SameText(s, "Integer")) out = AnimatorParameterType::Int;
    else if (SameText(s, "Bool")) out = AnimatorParameterType::Bool;
    else if (SameText(s, "Trigger")) out = AnimatorParameterType::Trigger;
    else return false;
    return true;
}

// Unlike the parameter types, modes must match exactly: "greater" is refused.
bool ParseConditionMode(std::string_view s, AnimatorConditionMode& out) {
    if (s == "If") out = AnimatorConditionMode::If;
    else if (s == "IfNot") out = AnimatorConditionMode::IfNot;
    else if (s == "Greater") out = AnimatorConditionMode::Greater;
    else if (s == "Less") out = AnimatorConditionMode::Less;
    else if (s == "Equals") out = AnimatorConditionMode::Equals;
    else if (s == "NotEqual") out = AnimatorConditionMode::NotEqual;
    else return false;
    return true;
}

// Optional members of an object entry; false (with the reason) when present with the wrong type.
template <class T>
bool Optional(const Json& o, const char* key, T& out, std::string& why) {
    // A missing member and an explicit null both count as "not given": out keeps the value the
    // caller put there, which is how defaults survive.
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    // bool has to be tested before the integral branch, because std::is_integral_v<bool> is true
    // and a bool would otherwise be checked as an integer.
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) {
            // Each reason has the form "key: text". Callers cut it at the first ": " to add the
            // key to the field path, so a new reason must keep that form.
            why = std::string(key) + ": must be true or false";
            return false;
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) {
            why = std::string(key) + ": must be a text";
            return false;
        }
    } else if constexpr (std::is_integral_v<T>) {
        // Only JSON integers pass; 2.0 is stored as a floating-point number and is refused.
        if (!it->is_number_integer()) {
            why = std::string(key) + ": must be an integer";
            return false;
        }
    } else {
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            why = std::string(key) + ": must be a number";
            return false;
        }
    }
    out = it->get<T>();
    return true;
}

void ReadParameters(const Json& list, AnimatorController& c, const std::string& origin) {
    if (!list.is_array()) {
        Problem(origin, "parameters", "must be an array");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& p = list[i];
        std::string field = fmt::format("parameters[{}]", i);
        AnimatorParameter param;
        std::string type, why;
        // The contains check must come first: operator[] on a const Json does not insert a missing
        // key and must not be called for one.
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || p["name"].get<std::string>().empty()) {
            Problem(origin, field + ".name", "must be a non-empty text");
            continue;
        }
        param.name = p["name"].get<std::string>();
        if (!p.contains("type") || !p["type"].is_string() || !ParseParameterType(p["type"].get<std::string>(), param.type)) {
            Problem(origin, field + ".type", "must be Float, Int, Bool or Trigger");
            continue;
        }
        // Searches only the parameters accepted so far, so of two with the same name the first one
        // stays.
        if (c.FindParameter(param.name) >= 0) {
            Problem(origin, field + ".name", "'" + param.name + "' is listed twice");
            continue;
        }
        param.nameHash = AnimatorStringToHash(param.name);
        bool ok = true;
        // The type read above picks which default member is filled and which JSON type is
        // demanded; a Trigger shares the bool with Bool.
        if (p.contains("default")) {
            switch (param.type) {
                case AnimatorParameterType::Float: ok = Optional(p, "default", param.defaultFloat, why); break;
                case AnimatorParameterType::Int: ok = Optional(p, "default", param.defaultInt, why); break;
                case AnimatorParameterType::Bool:
                case AnimatorParameterType::Trigger: ok = Optional(p, "default", param.defaultBool, why); break;
            }
        }
        // A bad default does not drop the parameter, since conditions may refer to it. The
        // "default: " prefix is cut from why because the field path already ends in it.
        if (!ok) Problem(origin, field + ".default", why.substr(why.find(": ") + 2) + "; 0/false is used");
        c.parameters.push_back(std::move(param));
    }
}

// Fills out from one JSON condition. On false, why holds the reason, with a leading "member: "
// when one member is at fault, and out may be partly filled, so the caller must discard it.
bool ReadCondition(const Json& j, const AnimatorController& c, AnimatorCondition& out, std::string& why) {
    if (!j.is_object()) {
        why = "must be an object";
        return false;
    }
    auto p = j.find("parameter");
    if (p == j.end() || !p->is_string()) {
        why = "parameter: must be a text";
        return false;
    }
    // Stored as an index into c.parameters, so the parameters must be complete before any layer is
    // read and must not be reordered afterwards.
    out.parameter = c.FindParameter(p->get<std::string>());
    if (out.parameter < 0) {
        why = "parameter: '" + p->get<std::string>() + "' is not a parameter of the controller";
        return false;
    }
    auto m = j.find("mode");
    if (m == j.end() || !m->is_string() || !ParseConditionMode(m->get<std::string>(), out.mode)) {
        why = "mode: must be If, IfNot, Greater, Less, Equals or NotEqual";
        return false;
    }
    if (!Optional(j, "threshold", out.threshold, why)) return false;
    auto type = c.parameters[out.parameter].type;
    // If and IfNot go only with Bool and Trigger, the other modes only with numbers, and equality
    // only with Int. For example, a Float with Equals has flag and flagMode both false but fails
    // on equality, while a Float with Greater passes. A Bool with Greater fails because flag
    // differs from flagMode.
    bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    bool flagMode = out.mode == AnimatorConditionMode::If || out.mode == AnimatorConditionMode::IfNot;
    bool equality = out.mode == AnimatorConditionMode::Equals || out.mode == AnimatorConditionMode::NotEqual;
    if (flag != flagMode || (equality && type != AnimatorParameterType::Int)) {
        why = "mode: " + m->get<std::string>() + " does not apply to the parameter '" +
              c.parameters[out.parameter].name + "'";
        return false;
    }
    return true;
}

// Builds the layer locally and appends it at the end. Here index is the position in the JSON
// array, used for the messages and the default name.
void ReadLayer(const Json& l, size_t index, AnimatorController& c, const std::string& origin) {
    std::string lf = fmt::format("layers[{}]", index);
    if (!l.is_object()) {
        Problem(origin, lf, "must be an object");
        return;
    }
    AnimatorLayer layer;
    layer.name = index == 0 ? "Base Layer" : fmt::format("Layer {}", index);
    std::string why;
    // The name must be settled before the states are read, as it goes into their full path hashes.
    // A name of the wrong type leaves the default in place.
    if (!Optional(l, "name", layer.name, why)) Problem(origin, lf + ".name", "must be a text");
    if (!Optional(l, "weight", layer.weight, why)) Problem(origin, lf + ".weight", "must be a number");

    if (auto states = l.find("states"); states != l.end()) {
        if (!states->is_array()) Problem(origin, lf + ".states", "must be an array");
        else
            for (size_t i = 0; i < states->size(); ++i) {
                const Json& s = (*states)[i];
                std::string sf = fmt::format("{}.states[{}]", lf, i);
                AnimatorState st;
                if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
                    s["name"].get<std::string>().empty()) {
                    Problem(origin, sf + ".name", "must be a non-empty text");
                    continue;
                }
                st.name = s["name"].get<std::string>();
                // State names are the keys for transitions and the default state, so a second
                // state with the same name is dropped and the first stays.
                if (layer.FindState(st.name) >= 0) {
                    Problem(origin, sf + ".name", "'" + st.name + "' is listed twice");
                    continue;
                }
                if (!Optional(s, "speed", st.speed, why) || !Optional(s, "tag", st.tag, why)) {
                    Problem(origin, sf + "." + why.substr(0, why.find(": ")), why.substr(why.find(": ") + 2));
                    st.speed = 1;
                }
                // Written only when the file gives a bool; absent, null or mistyped leaves the
                // initial value of AnimatorState.
                if (auto lp = s.find("loop"); lp != s.end() && !lp->is_null()) {
                    if (lp->is_boolean()) st.loop = lp->get<bool>() ? 1 : 0;
                    else Problem(origin, sf + ".loop", "must be true or false");
                }
                // A clip is either a resource path or an object written inline. A state whose clip
                // is missing or fails to load is still added, so transitions naming it stay valid.
                if (auto clip = s.find("clip"); clip != s.end() && !clip->is_null()) {
                    if (clip->is_string()) {
                        st.clipPath = clip->get<std::string>();
                        if (!st.clipPath.empty()) {
                            st.clip = Resources::Load<AnimationClip>(st.clipPath);
                            if (!st.clip)
                                Problem(origin, sf + ".clip", "cannot load '" + st.clipPath + "'; the state has no clip");
                        }
                    } else if (clip->is_object()) {
                        // The origin handed on points into this file, such as
                        // "origin#layers[0].states[2]", so messages about an inline clip can be
                        // traced to its state.
                        st.clip = AnimationClip::FromJson(*clip, origin + "#" + sf);
                        st.clip->name = st.name;
                    } else {
                        Problem(origin, sf + ".clip", "must be a resource path or a clip object");
                    }
                }
                st.nameHash = AnimatorStringToHash(st.name);
                // Hashes "Layer.State", for example "Base Layer.Idle", so a state can be found by
                // its short or its full name.
                st.fullPathHash = AnimatorStringToHash(layer.name + "." + st.name);
                st.tagHash = AnimatorStringToHash(st.tag);
                layer.states.push_back(std::move(st));
            }
    }

    // The first state is the fallback, and -1 marks a layer without states. A defaultState that is
    // null or not a text ends up as not found and is reported too.
    layer.defaultState = layer.states.empty() ? -1 : 0;
    if (auto d = l.find("defaultState"); d != l.end()) {
        int found = d->is_string() ? layer.FindState(d->get<std::string>()) : -1;
        if (found < 0) Problem(origin, lf + ".defaultState", "names no state of the layer; the first state is used");
        else layer.defaultState = found;
    }

    // Read after the states because both ends are turned into state indices here.
    if (auto list = l.find("transitions"); list != l.end()) {
        if (!list->is_array()) Problem(origin, lf + ".transitions", "must be an array");
        else
            for (size_t i = 0; i < list->size(); ++i) {
                const Json& t = (*list)[i];
                std::string tf = fmt::format("{}.transitions[{}]", lf, i);
                if (!t.is_object()) {
                    Problem(origin, tf, "must be an object");
                    continue;
                }
                AnimatorTransition tr;
                std::string from, to;
                if (!Optional(t, "from", from, why) || from.empty()) {
                    Problem(origin, tf + ".from", "must name a state or AnyState");
                    continue;
                }
                if (!Optional(t, "to", to, why) || to.empty()) {
                    Problem(origin, tf + ".to", "must name a state");
                    continue;
                }
                // "AnyState" is tested before the lookup, so it means any state even if the layer
                // has a state of that name. It is stored as -1, the same value as a failed lookup,
                // hence the second test on the text.
                tr.from = from == "AnyState" ? -1 : layer.FindState(from);
                if (from != "AnyState" && tr.from < 0) {
                    Problem(origin, tf + ".from", "'" + from + "' is not a state of the layer");
                    continue;
                }
                tr.to = layer.FindState(to);
                if (tr.to < 0) {
                    Problem(origin, tf + ".to", "'" + to + "' is not a state of the layer");
                    continue;
                }
                // A mistyped member drops the whole transition, where a state with a mistyped
                // member is kept.
                if (!Optional(t, "hasExitTime", tr.hasExitTime, why) || !Optional(t, "exitTime", tr.exitTime, why) ||
                    !Optional(t, "duration", tr.duration, why) || !Optional(t, "fixedDuration", tr.fixedDuration, why) ||
                    !Optional(t, "offset", tr.offset, why) ||
                    !Optional(t, "canTransitionToSelf", tr.canTransitionToSelf, why)) {
                    Problem(origin, tf + "." + why.substr(0, why.find(": ")), why.substr(why.find(": ") + 2));
                    continue;
                }
                if (tr.duration < 0 || tr.exitTime < 0) {
                    Problem(origin, tf, "duration and exitTime must not be negative");
                    continue;
                }
                // A flag is needed because a continue inside the condition loop would only move on
                // to the next condition. The loop stops at the first bad one.
                bool ok = true;
                if (auto conds = t.find("conditions"); conds != t.end()) {
                    // Null is not treated as absent here: "conditions": null is reported and the
                    // transition dropped.
                    if (!conds->is_array()) {
                        Problem(origin, tf + ".conditions", "must be an array");
                        ok = false;
                    } else
                        for (size_t k = 0; k < conds->size() && ok; ++k) {
                            AnimatorCondition cond;
                            if (!ReadCondition((*conds)[k], c, cond, why)) {
                                std::string cf = fmt::format("{}.conditions[{}]", tf, k);
                                auto sep = why.find(": ");
                                if (sep == std::string::npos) Problem(origin, cf, why);
                                else Problem(origin, cf + "." + why.substr(0, sep), why.substr(sep + 2));
                                ok = false;
                            } else {
                                tr.conditions.push_back(cond);
                            }
                        }
                }
                // A transition left without its conditions would fire at once: drop it whole.
                if (!ok) continue;
                if (!tr.hasExitTime && tr.conditions.empty()) {
                    Problem(origin, tf, "has neither conditions nor an exit time; left out");
                    continue;
                }
                // The index must be taken before the push_back below. Since dropped transitions
                // never reach this point, the indices have no gaps: if the second of three is
                // dropped, the others get 0 and 1. Each list of indices therefore keeps the order
                // of the file.
                int idx = static_cast<int>(layer.transitions.size());
                if (tr.from < 0) layer.anyStateTransitions.push_back(idx);
                else layer.states[tr.from].transitions.push_back(idx);
                layer.transitions.push_back(std::move(tr));
            }
    }
    c.layers.push_back(std::move(layer));
}

}  // namespace

int AnimatorLayer::FindState(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

// Accepts the short or the full path hash; the first state matching either one wins.
int AnimatorLayer::FindStateByHash(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

// Returns the first parameter with this hash, or -1, as the lookup by name does.
int AnimatorController::FindParameterByHash(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == hash) return static_cast<int>(i);
    return -1;
}

// Only the bytes and the origin are used; the other two arguments are ignored.
std::shared_ptr<AnimatorController> AnimatorController::FromBytes(const std::string&, std::string bytes,
                                                                  const std::string&, const std::string& origin) {
    return Parse(bytes, origin);
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& origin) {
    // With the last argument false, the JSON library returns a discarded value for malformed text
    // instead of throwing.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Problem(origin, "(file)", "not valid JSON; the controller has no states");
        auto c = std::make_shared<AnimatorController>();
        c->path = origin;
        return c;
    }
    return FromJson(j, origin);
}

// Never returns null: input of the wrong shape gives a controller without layers, and the reason
// is logged.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, const std::string& origin) {
    auto c = std::make_shared<AnimatorController>();
    c->path = origin;
    if (!j.is_object()) {
        Problem(origin, "(file)", "must be a JSON object; the controller has no states");
        return c;
    }
    // Must run before the layers, whose conditions look up parameters by name.
    if (auto p = j.find("parameters"); p != j.end()) ReadParameters(*p, *c, origin);
    if (auto l = j.find("layers"); l != j.end()) {
        if (!l->is_array()) Problem(origin, "layers", "must be an array");
        else
            for (size_t i = 0; i < l->size(); ++i) ReadLayer((*l)[i], i, *c, origin);
    }
    // Also reached when layers were listed but each was refused for not being an object.
    if (c->layers.empty()) Problem(origin, "layers", "no layer; the controller has no states");
    return c;
}

// Computes the standard CRC-32 over the bytes of the text, so case matters. The 32 bits are
// returned as an int, so a hash can be negative: "123456789" gives 0xCBF43926.
int AnimatorStringToHash(std::string_view s) {
    // Built once, on the first call; the language makes the initialisation of a local static safe
    // across threads.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // One step per bit, lowest bit first: shift right, and fold in the polynomial when the
            // bit shifted out was 1.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    // Reading the characters as unsigned char keeps bytes above 127 from being sign-extended.
    for (unsigned char ch : s) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

}  // namespace engine
