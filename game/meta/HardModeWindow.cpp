/*
 * Decides whether hard mode is open by comparing the player's stage with the configured one.
 */
#include "game/meta/HardModeWindow.h"

#include "game/data/requests/UserInfo.h"
#include "game/data/store/Config.h"
#include "game/data/store/DataManager.h"

LUMORA_REGISTER(HardModeWindow);

bool HardModeWindow::IsCanPlay() {
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->Config() || !dm->IsDataExist<UserInfo>()) return false;
    auto user = dm->GetData<UserInfo>();
    // With HARD_MODE_STAGE_ID at 50, stage 50 opens it and 49 does not.
    return user && dm->Config()->HARD_MODE_STAGE_ID <= user->stage_id;
}
