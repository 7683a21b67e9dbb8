#include "game/island/CharacterList.h"

#include "game/data/store/DataManager.h"
#include "game/data/store/RecordBinding.h"
#include "game/island/CharacterEquipListData.h"

LUMORA_REGISTER_RECORD(CharacterList);

int CharacterList::ValueAddEquipBonus(int charaID) {
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<CharacterList>()) return 0;
    int sum = 0;
    for (const auto& row : CharacterEquipListData::GetDataFromCharacter(charaID))
        if (row->Status() == EquipStatus::Dressed) sum += row->score_bonus();
    return sum;
}
