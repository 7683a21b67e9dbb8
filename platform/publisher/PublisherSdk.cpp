/*
 * Answers SDK requests from a script or the settings: a request picks its outcome, queues a
 * callback with a frame count, and the pump runs it when the count is used up. Since the outcome
 * is fixed at the request, a script set afterwards affects later requests only. One mutex guards
 * the shared state; it is released before callbacks run, because they may make new requests that
 * lock it again.
 */
#include "platform/publisher/PublisherSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "platform/standin/StandInState.h"

#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {
namespace {

struct Script {
    PublisherSdk::Behavior behavior = PublisherSdk::Behavior::Succeed;
    int delayFrames = 1;
    bool offThread = false;
};

struct Pending {
    std::function<void()> answer;
    int framesLeft = 0;
    bool offThread = false;
};

struct State {
    std::mutex mutex;
    std::optional<Script> start, logo, analytics;  // unset: from the settings
    std::vector<Pending> pending;
    bool started = false;
    int starts = 0;
    int gamesPageOpens = 0;
};

State& S() { return StandInState<State>(&PublisherSdk::Pump, &PublisherSdk::Reset); }

PublisherSdk::Behavior BehaviorFromSetting(const std::string& key) {
    // Any other text, a misspelt one included, counts as success.
    const std::string v = engine::Settings::GetString("publisherSdk." + key, "succeed");
    if (v == "fail") return PublisherSdk::Behavior::Fail;
    if (v == "never") return PublisherSdk::Behavior::Never;
    return PublisherSdk::Behavior::Succeed;
}

// A scripted answer, else the settings' one. A real start takes a moment; the defaults
// keep it to a few frames.
Script ScriptOf(const std::optional<Script>& scripted, const std::string& key, int defaultFrames, bool mayRunOffThread) {
    // A script replaces the settings as a whole, its delay and thread choice included.
    if (scripted) return *scripted;
    Script s;
    s.behavior = BehaviorFromSetting(key);
    s.delayFrames = engine::Settings::GetInt("publisherSdk." + key + "Frames", defaultFrames);
    // The setting counts only where the caller allows it, so start and logo answers stay on the
    // pumping thread whatever the settings say.
    s.offThread = mayRunOffThread && engine::Settings::GetBool("publisherSdk." + key + "OffThread", false);
    return s;
}

void Queue(const Script& script, std::function<void()> answer) {
    // Nothing is queued, so the callback is dropped without being called.
    if (script.behavior == PublisherSdk::Behavior::Never) return;
    State& s = S();
    // The mutex is not recursive: a caller that still held it here would lock up. That is why the
    // requests below choose their script in a block of its own.
    std::lock_guard lock(s.mutex);
    s.pending.push_back({std::move(answer), script.delayFrames, script.offThread});
}

}  // namespace

void PublisherSdk::Start(std::function<void(bool)> onReady) {
    State& s = S();
    Script script;
    {
        std::lock_guard lock(s.mutex);
        ++s.starts;
        script = ScriptOf(s.start, "start", 3, false);
    }
    const bool ok = script.behavior == Behavior::Succeed;
    Queue(script, [ok, onReady = std::move(onReady)] {
        {
            std::lock_guard lock(S().mutex);
            // A success sticks: after one good start, a later failing one reports false to its
            // caller but leaves the flag true.
            S().started = S().started || ok;
        }
        engine::Log::Info(ok ? "Orvane SDK started" : "Orvane SDK failed to start");
        // Called with the lock released, so the callback may ask isStarted or make the next
        // request.
        if (onReady) onReady(ok);
    });
}

bool PublisherSdk::isStarted() {
    std::lock_guard lock(S().mutex);
    return S().started;
}

void PublisherSdk::DownloadLogo(std::function<void(std::shared_ptr<engine::Sprite>)> done) {
    Script script;
    {
        std::lock_guard lock(S().mutex);
        script = ScriptOf(S().logo, "logo", 5, false);
    }
    const bool ok = script.behavior == Behavior::Succeed;
    Queue(script, [ok, done = std::move(done)] {
        // The picture is loaded when the answer is due, not at the request. A scripted failure
        // skips the load and hands on null, so the callback has to cope with null.
        std::shared_ptr<engine::Sprite> sprite = ok ? engine::Sprite::Load(LOGO_RESOURCE) : nullptr;
        if (!sprite) engine::Log::Warning("Orvane logo download failed");
        if (done) done(sprite);
    });
}

void PublisherSdk::CheckAnalyticsDependencies(std::function<void(bool)> continuation) {
    Script script;
    {
        std::lock_guard lock(S().mutex);
        // The one request that may have its continuation run on another thread.
        script = ScriptOf(S().analytics, "analytics", 2, true);
    }
    const bool ok = script.behavior == Behavior::Succeed;
    Queue(script, [ok, continuation = std::move(continuation)] {
        if (continuation) continuation(ok);
    });
}

void PublisherSdk::OpenGamesPage() {
    {
        std::lock_guard lock(S().mutex);
        ++S().gamesPageOpens;
    }
    // The page itself is the SDK's; this build has no address for it.
    engine::Log::Info("Orvane SDK: open the games page");
}

void PublisherSdk::ScriptStart(Behavior behavior, int delayFrames) {
    std::lock_guard lock(S().mutex);
    // Stays in force for every later start until it is replaced or reset.
    S().start = Script{behavior, delayFrames, false};
}

void PublisherSdk::ScriptLogo(Behavior behavior, int delayFrames) {
    std::lock_guard lock(S().mutex);
    S().logo = Script{behavior, delayFrames, false};
}

void PublisherSdk::ScriptAnalytics(Behavior behavior, int delayFrames, bool offThread) {
    std::lock_guard lock(S().mutex);
    S().analytics = Script{behavior, delayFrames, offThread};
}

int PublisherSdk::startCount() {
    std::lock_guard lock(S().mutex);
    return S().starts;
}

int PublisherSdk::gamesPageOpens() {
    std::lock_guard lock(S().mutex);
    return S().gamesPageOpens;
}

void PublisherSdk::Pump() {
    State& s = S();
    std::vector<Pending> due;
    {
        std::lock_guard lock(s.mutex);
        for (auto it = s.pending.begin(); it != s.pending.end();) {
            // With the default of 5 frames a logo arrives at the fifth pump after its request; a
            // delay of 0 or less acts like 1.
            if (--it->framesLeft <= 0) {
                due.push_back(std::move(*it));
                it = s.pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Answers queued by these wait for the next frame. An off-thread answer is joined
    // here, so nothing it touches can go away while it runs.
    for (auto& p : due) {
        // The join also keeps answers in order, one at a time. A continuation must not wait for
        // work on the pumping thread, which is blocked here until it returns.
        if (p.offThread) std::thread(p.answer).join();
        else p.answer();
    }
}

void PublisherSdk::Reset() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Cleared field by field, because a mutex cannot be assigned and so the state cannot be
    // replaced as a whole. A new field needs its own line here.
    s.start.reset();
    s.logo.reset();
    s.analytics.reset();
    s.pending.clear();
    s.started = false;
    s.starts = 0;
    s.gamesPageOpens = 0;
}

}  // namespace platform
