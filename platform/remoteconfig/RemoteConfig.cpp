/*
 * Plays a remote configuration fetch: a request queues its continuation, the pump counts it down,
 * and the finish step sets the status record and the task before calling it. The outcome is chosen
 * at the finish, so a script set while a fetch waits still decides how it ends. Fetched values are
 * kept apart from the active ones, and the getters see them only after an activation. The
 * continuation runs without the lock, since it may well activate and read values itself.
 */
#include "platform/remoteconfig/RemoteConfig.h"

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"

#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

struct Pending {
    std::function<void(const FetchTask&)> continuation;
    int framesLeft;
};

struct State {
    std::mutex mutex;
    RemoteConfig::Behavior behavior = RemoteConfig::Behavior::Succeed;
    std::map<std::string, std::string> fetched;
    bool scripted = false;  // a test chose the values; else they come from the settings
    std::map<std::string, std::string> active;
    int delayFrames = 1;
    bool offThread = false;
    ConfigInfo info;
    std::vector<Pending> pending;
    int fetches = 0;
    bool hooked = false;
};

State& S() {
    static State s;
    return s;
}

// What the publisher's console would hand out: "remoteConfig" of the settings, each value
// as its text.
std::map<std::string, std::string> ValuesFromSettings() {
    std::map<std::string, std::string> out;
    const nlohmann::json* values = engine::Settings::Find("remoteConfig");
    // A missing or unsuitable setting gives an empty map, which then replaces the values fetched
    // before.
    if (!values || !values->is_object()) return out;
    // Strings are taken as they are, because dump would put quotes around them; other values
    // become their JSON text, so true gives "true" and 5 gives "5".
    for (const auto& [key, value] : values->items())
        out[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return out;
}

void Finish(std::function<void(const FetchTask&)> cont) {
    auto& s = S();
    FetchTask task;
    {
        std::lock_guard lock(s.mutex);
        switch (s.behavior) {
            case RemoteConfig::Behavior::Succeed:
                // Scripted values are already in place. Settings are read again at each successful
                // fetch, so a changed setting shows up with the next one.
                if (!s.scripted) s.fetched = ValuesFromSettings();
                s.info.LastFetchStatus = LastFetchStatus::Success;
                s.info.FetchTime = "2026-01-01 00:00:00";
                task.IsCompleted = true;
                break;
            // The failing outcomes leave the fetched values alone, so an activation afterwards
            // still gives the earlier ones.
            case RemoteConfig::Behavior::Throttle:
                s.info.LastFetchStatus = LastFetchStatus::Failure;
                s.info.LastFetchFailureReason = FetchFailureReason::Throttled;
                s.info.ThrottledEndTime = "2026-01-01 01:00:00";
                task.IsFaulted = true;
                break;
            case RemoteConfig::Behavior::Fail:
                s.info.LastFetchStatus = LastFetchStatus::Failure;
                s.info.LastFetchFailureReason = FetchFailureReason::Error;
                task.IsFaulted = true;
                break;
            // The task counts as completed although the status says pending: a continuation has to
            // look at the status as well.
            case RemoteConfig::Behavior::Pending:
                s.info.LastFetchStatus = LastFetchStatus::Pending;
                task.IsCompleted = true;
                break;
            // The status record keeps what the previous fetch left in it.
            case RemoteConfig::Behavior::Cancel:
                task.IsCanceled = true;
                break;
        }
    }
    // The getters and the activation lock the same non-recursive mutex, so calling this inside the
    // block above would lock up.
    if (cont) cont(task);
}

}  // namespace

// The expiration time is not used: every call queues a fetch.
void RemoteConfig::FetchAsync(double, std::function<void(const FetchTask&)> continuation) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    ++s.fetches;
    if (!s.hooked) {
        s.hooked = true;
        engine::Engine::AddResetHook([] { Reset(); });
    }
    s.pending.push_back({std::move(continuation), s.delayFrames});
}

const ConfigInfo& RemoteConfig::Info() { return S().info; }

bool RemoteConfig::ActivateFetched() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Copied rather than moved, so activating twice without a new fetch gives the same values.
    s.active = s.fetched;
    return true;
}

std::string RemoteConfig::GetString(const std::string& key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.active.find(key);
    // A missing key and an empty value look the same to the caller.
    return it == s.active.end() ? std::string() : it->second;
}

bool RemoteConfig::GetBool(const std::string& key) {
    std::string v = GetString(key);
    // Everything else is false, including "yes" and a missing key.
    return v == "true" || v == "1" || v == "True" || v == "TRUE";
}

void RemoteConfig::Script(Behavior behavior, std::map<std::string, std::string> values, int delayFrames,
                          bool offThread) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.behavior = behavior;
    // Stored at once, so an activation can pick these values up even before a fetch has finished.
    s.fetched = std::move(values);
    s.scripted = true;
    s.delayFrames = delayFrames;
    s.offThread = offThread;
}

int RemoteConfig::fetchCount() {
    std::lock_guard lock(S().mutex);
    return S().fetches;
}

void RemoteConfig::Pump() {
    auto& s = S();
    std::vector<std::function<void(const FetchTask&)>> due;
    bool offThread;
    {
        std::lock_guard lock(s.mutex);
        // Read at the pump, so one choice holds for all fetches that finish in this frame,
        // whenever they were requested.
        offThread = s.offThread;
        for (auto it = s.pending.begin(); it != s.pending.end();) {
            if (--it->framesLeft <= 0) {
                due.push_back(std::move(it->continuation));
                it = s.pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& c : due) {
        // Finish takes the lock itself, so it must be free by now. Each thread is joined before
        // the next starts, which keeps continuations from overlapping.
        if (offThread) std::thread([c] { Finish(c); }).join();
        else Finish(c);
    }
}

void RemoteConfig::Reset() {
    auto& s = S();
    // The hooked flag is left out on purpose: the hook stays registered, and clearing the flag
    // would add a second one.
    std::lock_guard lock(s.mutex);
    s.behavior = Behavior::Succeed;
    s.fetched.clear();
    s.scripted = false;
    s.active.clear();
    s.delayFrames = 1;
    s.offThread = false;
    s.info = {};
    s.pending.clear();
    s.fetches = 0;
}

}  // namespace platform
