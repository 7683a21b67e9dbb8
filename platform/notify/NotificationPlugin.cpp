/*
 * Records notification requests in memory instead of showing anything. A request takes the current
 * repeat flag, replaces a pending entry of the same id and is also added to a running history; a
 * cancellation removes the pending entry and is logged by id. The histories grow until the reset,
 * which the first use of the state hooks into the engine.
 */
#include "platform/notify/NotificationPlugin.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace platform {
namespace {

struct State {
    std::vector<NotificationPlugin::Notification> pending, scheduled;
    std::vector<int> cancelled;
    bool repeat = false;
};

State& S() {
    static State s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::Engine::AddResetHook([] { NotificationPlugin::Reset(); });
    }
    return s;
}

}  // namespace

// The flag stays as set for later notifications until it is changed or reset.
void NotificationPlugin::SetRepeat(int repeat) { S().repeat = repeat != 0; }

void NotificationPlugin::SetNotification(int id, std::int64_t delayMs, std::int64_t timeoutMs, int color,
                                         const std::string& ticker, const std::string& title,
                                         const std::string& message, const std::string& largeIcon,
                                         const std::string& smallIcon, const std::string& packageId, int sound,
                                         int vibrate, int light) {
    Notification n{id, delayMs, timeoutMs, color, ticker, title, message, largeIcon, smallIcon, packageId,
                   sound != 0, vibrate != 0, light != 0, S().repeat};
    // Keeps ids unique among the pending: setting id 7 twice leaves one pending entry, the later
    // one, but two in the history.
    std::erase_if(S().pending, [id](const Notification& p) { return p.id == id; });
    S().pending.push_back(n);
    S().scheduled.push_back(n);
    engine::Log::Infof("notification {} scheduled in {} ms", id, delayMs);
}

void NotificationPlugin::CancelNotification(int id) {
    std::erase_if(S().pending, [id](const Notification& p) { return p.id == id; });
    // Recorded even when no pending notification had this id.
    S().cancelled.push_back(id);
}

const std::vector<NotificationPlugin::Notification>& NotificationPlugin::pending() { return S().pending; }
const std::vector<NotificationPlugin::Notification>& NotificationPlugin::scheduled() { return S().scheduled; }
const std::vector<int>& NotificationPlugin::cancelled() { return S().cancelled; }

void NotificationPlugin::Reset() {
    State& s = S();
    s.pending.clear();
    s.scheduled.clear();
    s.cancelled.clear();
    s.repeat = false;
}

}  // namespace platform
