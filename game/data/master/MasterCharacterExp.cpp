/*
 * Registers the level row type and looks up the experience threshold of a level in the loaded
 * table.
 */
#include "game/data/master/MasterCharacterExp.h"

#include "engine/core/Log.h"
#include "game/data/store/DataManager.h"
#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(MasterCharacterExp);

int MasterCharacterExp::GetMasterExpByLv(int lv) {
    DataManager* dm = DataManager::Instance();
    std::shared_ptr<MasterCharacterExp> row;
    if (dm && dm->IsListExist<MasterCharacterExp>())
        row = dm->GetDataFromList<MasterCharacterExp>([lv](const MasterCharacterExp& r) { return r.lv == lv; });
    // The row stays null for a missing manager, an unloaded table and an unknown level alike, so
    // all three log the same message and return 0.
    if (!row) {
        engine::Log::Error("Nothing this Lv Exp!");
        return 0;
    }
    return row->exp;
}
