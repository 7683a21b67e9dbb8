/*
 * Turns clip time into property changes and event calls. Each step first fills an AnimationPose
 * through Sample, which finds the target components, may then mix further poses in with Blend, and
 * ends with Apply. Components are written only in Apply, while Blend may read their live values,
 * so blending has to come before it. Events take a separate route: CollectClipEvents picks those
 * inside a time window and SendClipEvent delivers them. The collected pointers refer into the
 * clip's own event list, so the clip must stay alive and unchanged until they are sent.
 */
#include "engine/anim/ClipPlayback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {

// A value is identified by component and binding together, found by a linear scan. The pointer
// leads into the vector and is good only until the next value is added.
AnimatedValue* AnimationPose::Find(const Component* target, const PropertyBinding* binding) {
    for (auto& v : values)
        if (v.binding == binding && v.target.rawPointer() == target) return &v;
    return nullptr;
}

void AnimationPose::Set(const AnimatedValue& v) {
    if (AnimatedValue* e = Find(v.target.rawPointer(), v.binding)) *e = v;
    else values.push_back(v);
}

// For a property both poses drive, the mix is linear: base 2, over 10 and w 0.25 give 4.
void AnimationPose::Blend(const AnimationPose& over, float w) {
    if (w <= 0) return;
    for (const AnimatedValue& o : over.values) {
        AnimatedValue* base = Find(o.target.rawPointer(), o.binding);
        if (!base) {
            AnimatedValue v = o;
            Component* c = o.target.get();
            if (!c) continue;
            if (o.binding->discrete) {
                // Below half weight the switch is left out of the pose altogether, so Apply does
                // not touch it.
                if (w < 0.5f) continue;
            } else if (o.binding->get && w < 1) {
                // The live value stands in for the missing base, so a property fades in instead of
                // jumping. Without a getter the value of `over` is taken whole.
                float cur = o.binding->get(c);
                v.value = cur + (o.value - cur) * w;
            }
            values.push_back(std::move(v));
            continue;
        }
        if (o.binding->discrete) {
            if (w >= 0.5f) {
                base->value = o.value;
                base->sprite = o.sprite;
            }
        } else {
            base->value = base->value + (o.value - base->value) * w;
        }
    }
}

void AnimationPose::Apply() const {
    for (const AnimatedValue& v : values) {
        Component* c = v.target.get();
        if (!c) continue;
        if (v.binding->isSprite) {
            // A sprite that did not load leaves the one now shown in place.
            if (v.sprite && v.binding->setSprite) v.binding->setSprite(c, v.sprite);
        } else if (v.binding->set) {
            v.binding->set(c, v.value);
        }
    }
}

// Finds the binding once, then the component, and keeps both in t. `resolved` means only that the
// binding was looked up; a component that is gone later is searched for again.
bool ClipBindingCache::Resolve(Target& t, Transform* root, const std::string& path, const std::string& type,
                               const std::string& property, const AnimationClip& clip) {
    if (t.resolved && t.component) return t.binding != nullptr;
    // After a failed search, 30 samples return here at once and the 31st searches the tree again.
    if (t.retryIn > 0) {
        --t.retryIn;
        return false;
    }
    if (!t.resolved) {
        t.resolved = true;
        t.binding = AnimationBindings::Find(type, property);
        if (!t.binding) {
            static std::set<std::string> warned;
            std::string key = clip.path + "|" + type + "." + property;
            if (warned.insert(key).second)
                Log::Warningf("animation clip '{}': nothing drives {}.{} (no binding registered)",
                              clip.path.empty() ? clip.name : clip.path, type, property);
        }
    }
    if (!t.binding) return false;
    Transform* tr = path.empty() ? root : root->Find(path);
    Component* c = tr ? AnimationBindings::FindComponent(tr->gameObject(), type) : nullptr;
    t.component = Ref<Component>(c);
    if (!c) {
        // Missing parts of a tree are common (optional children); look again now and then.
        t.retryIn = 30;
        return false;
    }
    return true;
}

namespace {

// The key in force at t: the last one at or before t (the first before any key).
size_t SpriteKeyAt(const std::vector<SpriteKey>& keys, double t) {
    size_t index = 0;
    // With keys at 0, 0.5 and 1, time 0.7 gives index 1. Keys must be in ascending time; an empty
    // list also gives 0, so the caller has to rule it out first.
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].time <= t) index = i;
    return index;
}

}  // namespace

void ClipBindingCache::Sample(const AnimationClip& clip, double localTime, Transform* root, AnimationPose& out) {
    if (!root) return;
    Entry& e = entries_[clip.uid()];
    // Targets match the clip's curves by index; a changed count drops them all and resolves
    // afresh.
    if (e.curves.size() != clip.curves.size()) e.curves.assign(clip.curves.size(), {});
    if (e.sprites.size() != clip.sprites.size()) e.sprites.assign(clip.sprites.size(), {});
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const FloatCurveBinding& c = clip.curves[i];
        Target& t = e.curves[i];
        if (!Resolve(t, root, c.path, c.type, c.property, clip)) continue;
        AnimatedValue v;
        v.target = t.component;
        v.binding = t.binding;
        v.value = c.curve.Evaluate(static_cast<float>(localTime));
        out.Set(v);
    }
    for (size_t i = 0; i < clip.sprites.size(); ++i) {
        const SpriteCurveBinding& s = clip.sprites[i];
        if (s.keys.empty()) continue;
        Target& t = e.sprites[i];
        if (!Resolve(t, root, s.path, s.type, s.property, clip)) continue;
        if (!t.binding->isSprite) continue;
        const SpriteKey& k = s.keys[SpriteKeyAt(s.keys, localTime)];
        // The flag and the sprite sit on the clip's key, so players sharing the clip share one
        // load, and a failed load is not repeated.
        if (!k.tried) {
            k.tried = true;
            k.loaded = AnimationBindings::LoadSprite(k.sprite);
        }
        AnimatedValue v;
        v.target = t.component;
        v.binding = t.binding;
        v.sprite = k.loaded;
        out.Set(v);
    }
}

// The override wins, then the clip's mode, then Once, so callers never get Default back.
WrapMode EffectiveWrap(const AnimationClip& clip, WrapMode over) {
    WrapMode m = over == WrapMode::Default ? clip.wrapMode : over;
    return m == WrapMode::Default ? WrapMode::Once : m;
}

void CollectClipEvents(const AnimationClip& clip, WrapMode mode, double from, double to, bool includeFrom,
                       std::vector<const AnimationEvent*>& out) {
    if (clip.events.empty() || to < from) return;
    // Times add up from float frame steps: an event counts as passed a hair early, so one
    // that lands on a frame is not put off to the next. The windows stay back to back,
    // so nothing fires twice.
    constexpr double kSlack = 1e-5;
    auto passed = [&](double g) { return (includeFrom ? g >= from : g - kSlack > from) && g - kSlack <= to; };
    mode = EffectiveWrap(clip, mode);
    if (mode != WrapMode::Loop && mode != WrapMode::PingPong) {
        // Events go out in stored order here, without sorting, so the clip's list has to be in
        // time order already.
        for (auto& e : clip.events)
            if (passed(e.time)) out.push_back(&e);
        return;
    }
    // Looping: each event passes once per loop. A huge step is cut to its last loops so a
    // stalled frame cannot flood the receivers.
    const double L = std::max(static_cast<double>(clip.length), 1e-3);
    // The 1e-3 floor on L keeps the cycle above zero; with a zero cycle the loop in addEvery would
    // not advance. In ping-pong with L = 2 the cycle is 4, and an event at 0.5 passes at 0.5, 3.5,
    // 4.5 and so on.
    const double cycle = mode == WrapMode::PingPong ? 2 * L : L;
    constexpr double kMaxCycles = 1000;
    if (to - from > kMaxCycles * cycle) {
        from = to - kMaxCycles * cycle;
        includeFrom = false;
    }
    struct Hit {
        double at;
        double loop;  // within one instant: the earlier loop's end before the next loop's start
        const AnimationEvent* e;
    };
    std::vector<Hit> hits;
    // Starts at the last repeat at or before `from` and stops past `to`. With cycle 2, offset 0.5
    // and a window from 4.2 to 6.6, k starts at 1 and the hits are 4.5 and 6.5.
    auto addEvery = [&](double offset, const AnimationEvent* e) {
        double k0 = std::floor((from - offset) / cycle);
        for (double k = std::max(k0, 0.0);; k += 1) {
            double g = k * cycle + offset;
            if (g - kSlack > to) break;
            if (passed(g)) hits.push_back({g, k, e});
        }
    };
    for (auto& e : clip.events) {
        double t = std::clamp(static_cast<double>(e.time), 0.0, L);
        addEvery(t, &e);
        // Ping-pong passes the event again on the way back (except at the turning points).
        if (mode == WrapMode::PingPong && t > 0 && t < L) addEvery(2 * L - t, &e);
    }
    // Hits were gathered event by event, so they need sorting by time. With L = 2, an event at 2
    // in loop 0 and one at 0 in loop 1 both fall at 2, and the loop number puts the first ahead.
    // Full ties keep the clip's order.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.at != b.at) return a.at < b.at;
        return a.loop < b.loop;
    });
    for (auto& h : hits) out.push_back(h.e);
}

// Returns true only when SendMessage reports success. A missing object or an empty method name
// gives false without a log entry.
bool SendClipEvent(GameObject* go, const AnimationClip& clip, const AnimationEvent& e) {
    if (!go || e.functionName.empty()) return false;
    if (go->SendMessage(e.functionName, e.Argument())) return true;
    static std::set<std::string> warned;
    std::string key = clip.path + "|" + clip.name + "|" + e.functionName;
    if (warned.insert(key).second)
        Log::Warningf("animation event '{}' of clip '{}' has no receiver on '{}'", e.functionName,
                      clip.path.empty() ? clip.name : clip.path, go->name);
    return false;
}

}  // namespace engine
