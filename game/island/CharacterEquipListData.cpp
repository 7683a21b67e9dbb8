/*
 * Finds the master bonus of an owned item and the items of one cat by scanning the DataManager's
 * lists, with 0 or an empty result while the list is not stored.
 */
#include "game/island/CharacterEquipListData.h"

#include "game/data/store/DataManager.h"
#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(CharacterEquipListData);

int CharacterEquipListData::score_bonus() const {
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<MasterCharacterEquipment>()) return 0;
    const auto masters = dm->GetDataList<MasterCharacterEquipment>();  // keeps the list alive
    for (const auto& m : *masters)
        if (m && m->id == equipment_id) return m->score_bonus;
    return 0;
}

// The vector is new, but its entries share the listed records instead of copying them. Null rows
// are left out, so callers may dereference each entry.
std::vector<std::shared_ptr<CharacterEquipListData>> CharacterEquipListData::GetDataFromCharacter(int charaID) {
    std::vector<std::shared_ptr<CharacterEquipListData>> out;
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<CharacterEquipListData>()) return out;
    const auto rows = dm->GetDataList<CharacterEquipListData>();  // keeps the list alive
    for (const auto& row : *rows)
        if (row && row->master_id == charaID) out.push_back(row);
    return out;
}
