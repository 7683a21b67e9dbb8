/*
 * Converts a notification's content and timing into the units and flags the platform plugin takes.
 */
#include "game/services/LocalNotificationUtil.h"

#include "engine/core/Application.h"
#include "platform/notify/NotificationPlugin.h"

#include <random>

namespace Quarn {

int LocalNotificationUtil::SendNotification(LocalNotificationInfo info, const LocalNotificationSetting& setting,
                                            bool useRandomID) {
    if (useRandomID) {
        static std::mt19937 rng{std::random_device{}()};
        // The mask clears the sign bit, so the id can't collide with the -1 that LocalPushManager
        // returns for nothing scheduled.
        info.id = static_cast<int>(rng() & 0x7fffffff);
    }
    platform::NotificationPlugin::SetRepeat(setting.repeat ? 1 : 0);
    // Packs red, green and blue and leaves alpha out: the default 255, 68, 68 becomes 0xFF4444.
    const int color = (info.color[0] << 16) | (info.color[1] << 8) | info.color[2];
    platform::NotificationPlugin::SetNotification(
        info.id, setting.delaySecond * MILLISECONDS, setting.timeoutSecond * MILLISECONDS, color, info.message,
        info.title, info.message, info.licon, SMALL_ICON, engine::Application::identifier(), info.sound ? 1 : 0,
        info.vibrate ? 1 : 0, info.light ? 1 : 0);
    return info.id;
}

void LocalNotificationUtil::CancelNotification(int id) { platform::NotificationPlugin::CancelNotification(id); }

}  // namespace Quarn
