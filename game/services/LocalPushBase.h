#pragma once
// Base of the notification kinds: each push type's kind builds what its notification
// shows and when it fires.
#include "game/services/LocalNotificationInfo.h"
#include "game/services/LocalNotificationSetting.h"

#include <map>
#include <string>

namespace Quarn {

using PushStateMap = std::map<std::string, std::string>;

class LocalPushBase {
public:
    virtual ~LocalPushBase() = default;
    // The application's name as title, no message, the default look.
    virtual LocalNotificationInfo MakeInfo(const PushStateMap& state);
    // All zero: schedules nothing.
    virtual LocalNotificationSetting MakeSetting(const PushStateMap& state);
};

}  // namespace Quarn
