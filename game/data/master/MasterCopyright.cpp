/*
 * Registers the rights notice row type and resolves a notice id to its text.
 */
#include "game/data/master/MasterCopyright.h"

#include "game/data/store/DataManager.h"
#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(MasterCopyright);

std::string MasterCopyright::GetCopyright(int id) {
    // Id 0 stands for no notice and returns before the table is searched, so a row with id 0 could
    // not be reached here.
    if (id == 0) return {};
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<MasterCopyright>()) return {};
    auto row = dm->GetDataFromList<MasterCopyright>([id](const MasterCopyright& r) { return r.id == id; });
    return row ? row->contents : std::string();
}
