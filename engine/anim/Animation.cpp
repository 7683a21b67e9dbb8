/*
 * Plays named clips on one object: an update advances the enabled states, blends their sampled
 * clips into one pose, applies it, sends the events that were passed and then switches off what
 * has finished. The public clip and clips fields are the source; SyncStates derives states_ from
 * them, so methods that look a state up sync first. Starting a play only changes state values, and
 * the object is written by Update and Sample. nextOrder_ orders the blend and also tells Update
 * that an event receiver has started another play.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

namespace engine {

LUMORA_REGISTER_AS(Animation, "Animation");

// Takes a bare path or an object with "clip" and an optional "name". Without a name the last path
// segment serves, so "Anim/Pieces/BlueFall" is listed as "BlueFall". The name is already set when
// the clip then fails to load and false comes back.
bool FieldCodec<AnimationClipEntry>::Read(const Json& j, AnimationClipEntry& v, FieldContext& ctx) {
    // Read in place: every instance of a template reads all of its clips.
    auto baseName = [](std::string_view p) { return p.substr(p.rfind('/') == std::string_view::npos ? 0 : p.rfind('/') + 1); };
    const std::string* pathText = nullptr;
    if (j.is_string()) {
        pathText = &j.get_ref<const std::string&>();
        v.name = baseName(*pathText);
    } else if (j.is_object() && j.contains("clip") && j["clip"].is_string()) {
        pathText = &j["clip"].get_ref<const std::string&>();
        if (j.contains("name") && j["name"].is_string()) v.name = j["name"].get<std::string>();
        else v.name = baseName(*pathText);
    } else {
        return false;
    }
    const std::string& path = *pathText;
    size_t idx = 0;
    switch (ctx.ExternalIndex(path, "@asset:", ctx.externalAssets.size(), idx)) {
        case FieldContext::ExternalRef::Valid:
            v.clip = std::dynamic_pointer_cast<AnimationClip>(ctx.externalAssets[idx]);
            break;
        case FieldContext::ExternalRef::Invalid: v.clip.reset(); return false;
        case FieldContext::ExternalRef::None:
            v.clip = AssetAs<AnimationClip>(ctx.LoadAsset(std::type_index(typeid(AnimationClip)), path));
            break;
    }
    return v.clip != nullptr;
}

Json FieldCodec<AnimationClipEntry>::Write(const AnimationClipEntry& v, FieldContext& ctx) {
    return Json{{"name", v.name}, {"clip", FieldCodec<std::shared_ptr<AnimationClip>>::Write(v.clip, ctx)}};
}

bool FieldCodec<WrapMode>::Read(const Json& j, WrapMode& v, FieldContext&) {
    if (j.is_number_integer()) {
        int i = j.get<int>();
        if (i != 0 && i != 1 && i != 2 && i != 4 && i != 8) return false;
        v = static_cast<WrapMode>(i);
        return true;
    }
    return j.is_string() && ParseWrapMode(j.get<std::string>(), v);
}

float AnimationState::normalizedTime() const {
    // The floor keeps a clip of length 0 from dividing by zero. time is not wrapped, so 3 seconds
    // into a 2 second clip gives 1.5.
    double len = std::max(static_cast<double>(length()), 1e-4);
    return static_cast<float>(time / len);
}

Animation::Animation() { AnimationSystem::Register(this); }
Animation::~Animation() = default;

void Animation::SyncStates() {
    // Only the default clip's pointer and the list's size are compared, which keeps frequent
    // lookups cheap. A change that leaves both the same needs syncedCount_ reset first, as AddClip
    // does.
    if (syncedClip_ == clip && syncedCount_ == clips.size()) return;
    syncedClip_ = clip;
    syncedCount_ = clips.size();
    // The default clip, then the listed ones; a name already taken keeps its first clip.
    // A state that stays keeps its place in time.
    std::vector<std::unique_ptr<AnimationState>> next;
    next.reserve(clips.size() + 1);
    auto want = [&](const std::string& name, const std::shared_ptr<AnimationClip>& c) {
        if (std::any_of(next.begin(), next.end(), [&](auto& s) { return s->name == name; })) return;
        auto it = std::find_if(states_.begin(), states_.end(), [&](auto& s) { return s && s->name == name; });
        if (it != states_.end()) {
            (*it)->clip = c;
            // Moving the pointer keeps the state's address, so one obtained from GetState survives
            // a sync as long as its name is still wanted. It leaves a null in states_, hence the
            // test in the search above.
            next.push_back(std::move(*it));
        } else {
            auto s = std::make_unique<AnimationState>();
            s->name = name;
            s->clip = c;
            next.push_back(std::move(s));
        }
    };
    if (clip) want(clip->name, clip);
    for (auto& e : clips)
        if (e.clip) want(e.name, e.clip);
    states_ = std::move(next);
}

AnimationState* Animation::Find(std::string_view name) {
    SyncStates();
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

const AnimationState* Animation::Find(std::string_view name) const { return const_cast<Animation*>(this)->Find(name); }

AnimationState* Animation::GetState(std::string_view name) { return Find(name); }

WrapMode Animation::WrapOf(const AnimationState& s) const {
    WrapMode m = s.wrapMode != WrapMode::Default ? s.wrapMode : wrapMode;
    return s.clip ? EffectiveWrap(*s.clip, m) : WrapMode::Once;
}

// Raising nextOrder_ puts this state last in the blend and lets Update notice a play started by an
// event receiver. fresh marks the next step as the first one for event collection.
void Animation::StartState(AnimationState& s) {
    s.enabled = true;
    s.time = 0;
    s.fresh = true;
    s.order = nextOrder_++;
}

bool Animation::Play() {
    SyncStates();
    if (!clip) return false;
    return Play(clip->name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = Find(name);
    if (!target) {
        Log::Warningf("Animation.Play: no clip '{}' on '{}'", name, GetName());
        return false;
    }
    for (auto& s : states_) {
        if (s.get() == target) continue;
        s->enabled = false;
        s->weight = 0;
        s->fadeSpeed = 0;
        s->time = 0;
    }
    StartState(*target);
    target->weight = 1;
    target->fadeTarget = 1;
    target->fadeSpeed = 0;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    AnimationState* target = Find(name);
    if (!target) {
        Log::Warningf("Animation.CrossFade: no clip '{}' on '{}'", name, GetName());
        return;
    }
    if (fadeLength <= 0 || !isPlaying()) {
        Play(name);
        return;
    }
    // Weight per second for a full fade: 0.5 seconds gives a rate of 2. A state that is only at
    // weight 0.5 is therefore out after 0.25 seconds.
    float rate = 1.0f / fadeLength;
    for (auto& s : states_) {
        if (s.get() == target || !s->enabled) continue;
        s->fadeTarget = 0;
        s->fadeSpeed = rate;
    }
    // A target that is still playing keeps its current weight, so fading back to it midway causes
    // no drop to 0, though its time restarts.
    if (!target->enabled) target->weight = 0;
    StartState(*target);
    target->fadeTarget = 1;
    target->fadeSpeed = rate;
}

void Animation::Stop() {
    SyncStates();
    for (auto& s : states_) {
        s->enabled = false;
        s->weight = 0;
        s->fadeSpeed = 0;
        s->time = 0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = Find(name)) {
        s->enabled = false;
        s->weight = 0;
        s->fadeSpeed = 0;
        s->time = 0;
    }
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = Find(name)) {
        s->time = 0;
        s->fresh = true;
    }
}

bool Animation::isPlaying() const {
    const_cast<Animation*>(this)->SyncStates();
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = Find(name);
    return s && s->enabled;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> c, const std::string& name) {
    if (!c) return;
    for (auto& e : clips)
        if (e.name == name) {
            e.clip = std::move(c);
            // Swapping the clip leaves the count as it was, so an impossible count forces the
            // sync.
            syncedCount_ = static_cast<size_t>(-1);
            SyncStates();
            return;
        }
    clips.push_back({name, std::move(c)});
    SyncStates();
}

void Animation::RemoveClip(std::string_view name) {
    clips.erase(std::remove_if(clips.begin(), clips.end(), [&](auto& e) { return e.name == name; }), clips.end());
    SyncStates();
}

int Animation::GetClipCount() const {
    const_cast<Animation*>(this)->SyncStates();
    return static_cast<int>(states_.size());
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

// Weights need not add up to 1: each pose is blended in with its share of the weight so far.
// Weights 0.6, 0.2 and 0.2 take the first pose whole, then use 0.2 / 0.8 = 0.25 and 0.2 / 1.0 =
// 0.2. States must be synced before the call.
void Animation::SamplePose(AnimationPose& out) {
    std::vector<AnimationState*> playing;
    for (auto& s : states_)
        if (s->enabled && s->clip && s->weight > 0) playing.push_back(s.get());
    std::stable_sort(playing.begin(), playing.end(), [](auto* a, auto* b) { return a->order < b->order; });
    float total = 0;
    for (AnimationState* s : playing) {
        AnimationPose p;
        bindings_.Sample(*s->clip, s->clip->LocalTime(s->time, WrapOf(*s)), transform(), p);
        total += s->weight;
        if (out.empty() && total == s->weight) out.values.swap(p.values);
        else out.Blend(p, s->weight / total);
    }
}

void Animation::Sample() {
    SyncStates();
    AnimationPose pose;
    SamplePose(pose);
    pose.Apply();
}

void Animation::FrameStep() { Update(Time::deltaTime()); }

void Animation::Update(float dt) {
    if (!isActiveAndEnabled()) return;
    SyncStates();
    std::vector<AnimationState*> stepped;
    for (auto& s : states_) {
        if (!s->enabled) continue;
        // The event pass below searches the span from stepFrom to the new time. time itself runs
        // on past the clip's end; LocalTime folds it when sampling.
        s->stepFrom = s->time;
        s->stepFirst = s->fresh;
        s->fresh = false;
        s->time += static_cast<double>(dt) * s->speed;
        if (s->fadeSpeed > 0) {
            float step = s->fadeSpeed * std::abs(dt);
            // min and max land exactly on the target, so the equality test below can end the fade.
            // Weight 0.9 with target 1 and step 0.2 gives 1, not 1.1.
            if (s->weight < s->fadeTarget) s->weight = std::min(s->fadeTarget, s->weight + step);
            else s->weight = std::max(s->fadeTarget, s->weight - step);
            if (s->weight == s->fadeTarget) s->fadeSpeed = 0;
        }
        stepped.push_back(s.get());
    }
    if (stepped.empty()) return;

    // Applying the pose can deactivate objects, and receivers run other code, so self is tested
    // after both before members are touched again.
    Ref<Animation> self(this);
    AnimationPose pose;
    SamplePose(pose);
    pose.Apply();
    if (!self || !isActiveAndEnabled()) return;

    // Events; a receiver that starts another play ends this pass.
    int serial = nextOrder_;
    for (AnimationState* s : stepped) {
        if (!s->clip || s->clip->events.empty()) continue;
        std::vector<const AnimationEvent*> passed;
        // passed points into the clip's events, so the clip is held here in case a receiver
        // replaces the state's clip.
        auto keepClip = s->clip;
        CollectClipEvents(*keepClip, WrapOf(*s), s->stepFrom, s->time, s->stepFirst, passed);
        for (const AnimationEvent* e : passed) {
            SendClipEvent(gameObject(), *keepClip, *e);
            if (!self || !isActiveAndEnabled()) return;
            if (nextOrder_ != serial) break;
        }
        // This return also skips the stopping pass, leaving finished states to a later Update.
        if (nextOrder_ != serial) return;
    }

    // Finished plays stop; faded-out ones too.
    for (AnimationState* s : stepped) {
        if (!s->enabled) continue;
        WrapMode w = WrapOf(*s);
        // The small tolerance lets a time that rounding left just short of the length count as the
        // end. The pose is already applied, so the last frame has been written.
        bool ended = (w == WrapMode::Once) && s->time >= s->length() - 1e-5;
        // fadeTarget starts at 0, so a state enabled by hand with weight 0 is switched off here as
        // well.
        bool fadedOut = s->fadeTarget == 0 && s->fadeSpeed == 0 && s->weight <= 0;
        if (ended || fadedOut) {
            s->enabled = false;
            s->weight = 0;
            s->time = 0;
        }
    }
}

}  // namespace engine
