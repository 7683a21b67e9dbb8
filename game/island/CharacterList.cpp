#include "game/island/CharacterList.h"

#include "game/data/master/MasterCharacterEquipment.h"
#include "game/data/store/DataManager.h"
#include "game/data/store/RecordBinding.h"
#include "game/island/CharacterEquipListData.h"

LUMORA_REGISTER_RECORD(CharacterList);

int CharacterList::ValueAddEquipBonus(int charaID) {
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<CharacterList>() || !dm->IsListExist<CharacterEquipListData>()) return 0;
    auto rows = dm->GetDataList<CharacterEquipListData>();
    auto masters = dm->IsListExist<MasterCharacterEquipment>() ? dm->GetDataList<MasterCharacterEquipment>() : nullptr;
    int sum = 0;
    for (const auto& row : *rows) {
        if (!row || row->master_id != charaID || row->status != 2 || !masters) continue;
        for (const auto& m : *masters)
            if (m && m->id == row->equipment_id) {
                sum += m->score_bonus;
                break;
            }
    }
    return sum;
}
