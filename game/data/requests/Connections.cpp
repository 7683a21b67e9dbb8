#include "game/data/requests/Connections.h"

#include "engine/core/Log.h"

// Until the server layer is in place these report a failure at once, which every
// caller already handles (nothing is stored, no further request is made).
void Connections::CreateNewUser(int sex, CallbackReceiveOneData<UserInit> callback) {
    engine::Log::Warning("Connections.CreateNewUser(" + std::to_string(sex) + "): no server connection");
    if (callback) callback(nullptr, true);
}

void Connections::GetDataInTitle(CallbackReceiveOneData<UserInfo> callback) {
    engine::Log::Warning("Connections.GetDataInTitle: no server connection");
    if (callback) callback(nullptr, true);
}
