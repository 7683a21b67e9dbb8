#pragma once
// When a local notification fires.
#include <cstdint>

namespace Quarn {

struct LocalNotificationSetting {
    std::int64_t delaySecond = 0;  // from now; 0 or less schedules nothing
    std::int64_t timeoutSecond = 0;
    bool repeat = false;
};

}  // namespace Quarn
