/*
 * Supplies the defaults that a notification kind builds on, as LifeNotification does by calling
 * the base MakeInfo before setting its message.
 */
#include "game/services/LocalPushBase.h"

#include "engine/core/Application.h"

namespace Quarn {

LocalNotificationInfo LocalPushBase::MakeInfo(const PushStateMap&) {
    LocalNotificationInfo info;
    info.title = engine::Application::productName();
    return info;
}

LocalNotificationSetting LocalPushBase::MakeSetting(const PushStateMap&) { return {}; }

}  // namespace Quarn
