#pragma once
// The start-up hook: runs once, after the engine has loaded the first scene.
#include "game/data/requests/UserInfo.h"
#include "game/data/requests/UserInit.h"

#include <memory>

class EntryPoint {
public:
    static void OnSceneStart();

private:
    static void GetUserData();
    static void OnCreateNewUser(std::shared_ptr<UserInit> userInit, bool isError);
};
