#pragma once
// Hands a notification to the platform's notification plugin.
#include "game/services/LocalNotificationInfo.h"
#include "game/services/LocalNotificationSetting.h"

namespace Quarn {

class LocalNotificationUtil {
public:
    static constexpr const char* SET_REPEAT = "SetRepeat";
    static constexpr const char* SET_NOTIFICATION = "SetNotification";
    static constexpr const char* CANCEL_NOTIFICATION = "CancelNotification";
    static constexpr const char* SMALL_ICON = "notify_icon_small";
    static constexpr int MILLISECONDS = 1000;

    // Returns the id used (random and non-negative when useRandomID).
    static int SendNotification(LocalNotificationInfo info, const LocalNotificationSetting& setting, bool useRandomID);
    static void CancelNotification(int id);
};

}  // namespace Quarn
