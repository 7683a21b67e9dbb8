#pragma once
// The process-wide local-notification manager: which push types are on, and the
// schedule and cancel calls the UI managers make on pause, resume and quit.
#include "game/framework/boot/SingletonBase.h"
#include "game/services/LocalPushBase.h"

#include <memory>
#include <string>

namespace Quarn {

class LocalPushManager : public SingletonBase<LocalPushManager> {
public:
    enum class PushType : int { Begin = 0, LifeNotification = 1, Max = 2 };

    // The type's enable flag, kept under the type's name; on by default.
    bool IsLocalPushActive(PushType type) const;
    void LocalPushActive(PushType type, bool isActive);
    // Schedules the type's notification; the id used, or -1 when nothing was scheduled.
    int SendNotification(PushType type, const PushStateMap& infoState, const PushStateMap& settingState);
    void CancelNotification(PushType type);
    void CancelNotificationAll();
    void OnAppStart();
    void OnSuspend(PushType type, const PushStateMap& infoState, const PushStateMap& settingState);
    void OnResume();

    // The member's name ("LifeNotification"); empty for a value that is no member.
    static std::string PushTypeName(PushType type);

protected:
    void Initialize() override {}
};

}  // namespace Quarn
