/*
 * Builds the hearts-full notification from the base's title, a localised message and a delay
 * worked out from the stored player record and the server clock.
 */
#include "game/services/LifeNotification.h"

#include "engine/text/Localization.h"
#include "game/data/net/ServerTime.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"

namespace Quarn {

LocalNotificationInfo LifeNotification::MakeInfo(const PushStateMap& state) {
    LocalNotificationInfo info = LocalPushBase::MakeInfo(state);
    info.message = engine::text::Localization::Get("ハートが全回復しましたにゃ");
    return info;
}

LocalNotificationSetting LifeNotification::MakeSetting(const PushStateMap&) {
    LocalNotificationSetting setting;
    setting.delaySecond = SecondsUntilFull();
    return setting;
}

std::int64_t LifeNotification::SecondsUntilFull() {
    if (!DataManager::IsExist()) return 0;
    DataManager* data = DataManager::Instance();
    if (!data->IsDataExist<UserInfo>()) return 0;
    auto user = data->GetData<UserInfo>();
    const int max = data->MaxNumberHeart();
    if (!user || user->heart >= max) return 0;
    auto last = ServerTime::ParseServerDate(user->last_heart_recover_date);
    auto clock = data->IsDataExist<ServerTime>() ? data->GetData<ServerTime>() : nullptr;
    if (!last || !clock) return 0;
    using DT = DateUtils::DateTime;
    // Counts from the last recovery, not from now. With a maximum of 5, 3 hearts and an interval
    // of 1800 seconds, the hearts are full 3600 seconds after it.
    const std::int64_t fullTicks =
        last->Ticks + static_cast<std::int64_t>(max - user->heart) * data->IntervalRecoverHeart() * DT::TicksPerSecond;
    // If 600 of those 3600 seconds have passed on the server clock, 3000 remain.
    const std::int64_t delta = fullTicks - clock->CulculatedNow().Ticks;
    // A moment at least one second past gives a negative number, which SendNotification treats
    // like 0.
    return delta / DT::TicksPerSecond;  // toward zero
}

}  // namespace Quarn
