#include "game/debug/LocalDataLoader.h"

#include "game/data/store/DataManager.h"

#include <memory>

LUMORA_REGISTER(LocalDataLoader);

void LocalDataLoader::Load() {
    auto* dm = DataManager::Instance();
    if (!dm) return;
    auto user = std::make_shared<UserInfo>();
    user->user_id = 1;
    user->user_name = "プレイヤー";
    user->sex = 1;
    user->heart = 5;
    user->task_id = 1;
    user->stage_id = 1;
    dm->SetData<UserInfo>(user);
}
