#pragma once
// Stand-in for the Android local-notification plugin: the three operations the game calls,
// kept in memory so that tests (and the log) can see what would fire and when.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class NotificationPlugin {
public:
    struct Notification {
        int id = 0;
        std::int64_t delayMs = 0;
        std::int64_t timeoutMs = 0;
        int color = 0;  // 0xRRGGBB
        std::string ticker, title, message, largeIcon, smallIcon, packageId;
        bool sound = false, vibrate = false, light = false;
        bool repeat = false;
    };

    // "SetRepeat": applies to the next SetNotification.
    static void SetRepeat(int repeat);
    // "SetNotification" with its 13 arguments in the plugin's order; replaces a pending
    // notification of the same id.
    static void SetNotification(int id, std::int64_t delayMs, std::int64_t timeoutMs, int color,
                                const std::string& ticker, const std::string& title, const std::string& message,
                                const std::string& largeIcon, const std::string& smallIcon,
                                const std::string& packageId, int sound, int vibrate, int light);
    // "CancelNotification".
    static void CancelNotification(int id);

    // What is pending now, every notification scheduled and every id cancelled, in order.
    static const std::vector<Notification>& pending();
    static const std::vector<Notification>& scheduled();
    static const std::vector<int>& cancelled();
    static void Reset();
};

}  // namespace platform
