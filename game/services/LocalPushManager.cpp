/*
 * Schedules and cancels local notifications by push type. SendNotification turns the type into its
 * name, finds the kind registered under that name, asks it for content and timing, and passes both
 * on with the type's number as id. The start, suspend and resume hooks cancel first, so a
 * notification left by an earlier suspend does not linger.
 */
#include "game/services/LocalPushManager.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/services/LifeNotification.h"
#include "game/services/LocalNotificationUtil.h"

#include <functional>
#include <map>

namespace Quarn {
namespace {

// The notification kind of each push type, by the type's member name.
std::unique_ptr<LocalPushBase> MakeKind(const std::string& name) {
    // The keys must match what PushTypeName returns; a name not listed here yields null and
    // SendNotification gives up.
    static const std::map<std::string, std::function<std::unique_ptr<LocalPushBase>()>> kinds = {
        {"LifeNotification", [] { return std::make_unique<LifeNotification>(); }},
    };
    auto it = kinds.find(name);
    return it == kinds.end() ? nullptr : it->second();
}

}  // namespace

std::string LocalPushManager::PushTypeName(PushType type) {
    switch (type) {
        case PushType::Begin: return "Begin";
        case PushType::LifeNotification: return "LifeNotification";
        case PushType::Max: return "Max";
    }
    // Reached by a number cast to PushType that matches no member.
    return {};
}

// SendNotification does not consult this flag, so checking it is left to the caller.
bool LocalPushManager::IsLocalPushActive(PushType type) const {
    return engine::Prefs::GetInt(PushTypeName(type), 1) == 1;
}

void LocalPushManager::LocalPushActive(PushType type, bool isActive) {
    engine::Log::Info("LocalPushActive " + PushTypeName(type) + " : " + (isActive ? "True" : "False"));
    engine::Prefs::SetInt(PushTypeName(type), isActive ? 1 : 0);
}

int LocalPushManager::SendNotification(PushType type, const PushStateMap& infoState, const PushStateMap& settingState) {
    engine::Log::Info("SendNotification " + PushTypeName(type));
    if (type == PushType::Begin || type == PushType::Max) return -1;
    std::unique_ptr<LocalPushBase> kind = MakeKind(PushTypeName(type));
    if (!kind) {
        engine::Log::Error("destinationType == null");
        return -1;
    }
    LocalNotificationInfo info = kind->MakeInfo(infoState);
    LocalNotificationSetting setting = kind->MakeSetting(settingState);
    // Full hearts or a missing player record end here, since LifeNotification then gives a delay
    // of 0.
    if (setting.delaySecond <= 0) return -1;
    engine::Log::Infof("{} after {} s", info.message, setting.delaySecond);
    // A fixed id per type lets CancelNotification find the notification again: LifeNotification is
    // 1, the id CancelNotificationAll cancels.
    info.SetID(static_cast<int>(type));
    return LocalNotificationUtil::SendNotification(info, setting, false);
}

void LocalPushManager::CancelNotification(PushType type) {
    if (type == PushType::Begin || type == PushType::Max) return;
    LocalNotificationUtil::CancelNotification(static_cast<int>(type));
}

// The game only ever uses id 1.
void LocalPushManager::CancelNotificationAll() { LocalNotificationUtil::CancelNotification(1); }

void LocalPushManager::OnAppStart() { CancelNotificationAll(); }

void LocalPushManager::OnSuspend(PushType type, const PushStateMap& infoState, const PushStateMap& settingState) {
    // Must come before sending: SendNotification can return early, and an older notification would
    // then stay pending.
    CancelNotificationAll();
    SendNotification(type, infoState, settingState);
}

void LocalPushManager::OnResume() { CancelNotificationAll(); }

}  // namespace Quarn
