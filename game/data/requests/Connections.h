#pragma once
// One request operation per game action.
#include "game/data/requests/UserInfo.h"
#include "game/data/requests/UserInit.h"

#include <functional>
#include <memory>

template <class T>
using CallbackReceiveOneData = std::function<void(std::shared_ptr<T> data, bool isError)>;

class Connections {
public:
    // user_init {"sex"} then title_init; the new account goes to callback.
    void CreateNewUser(int sex, CallbackReceiveOneData<UserInit> callback);
    // The login chain; ends with the player record.
    void GetDataInTitle(CallbackReceiveOneData<UserInfo> callback);
};
