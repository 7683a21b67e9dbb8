#pragma once
// The hearts-full notification: fires when the player's hearts will have refilled.
#include "game/services/LocalPushBase.h"

namespace Quarn {

class LifeNotification : public LocalPushBase {
public:
    LocalNotificationInfo MakeInfo(const PushStateMap& state) override;
    LocalNotificationSetting MakeSetting(const PushStateMap& state) override;
    // Whole seconds from the server clock's now until the hearts are full; 0 when they are
    // full, no player record is stored or the moment has passed.
    static std::int64_t SecondsUntilFull();
};

}  // namespace Quarn
