/*
 * Registers the scenario character row type and answers, by a lookup in the loaded table, whether
 * a key belongs to it.
 */
#include "game/data/master/ADVCharaMaster.h"

#include "game/data/store/DataManager.h"
#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(ADVCharaMaster);

bool ADVCharaMaster::IsChara(const std::string& param) {
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<ADVCharaMaster>()) return false;
    return dm->GetDataFromList<ADVCharaMaster>([&](const ADVCharaMaster& r) { return r.param == param; }) != nullptr;
}
