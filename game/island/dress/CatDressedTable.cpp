/*
 * Builds the list of dress items for one cat from the player's records and the master table. Init
 * stores the cat and the window, then UpdateList reads both sources and SetupList replaces the
 * cells. The owned records must be read first, because the second list is made by leaving them
 * out.
 */
#include "game/island/dress/CatDressedTable.h"

#include "engine/core/GameObject.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/master/MasterCharacterEquipment.h"
#include "game/data/store/DataManager.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/island/CharacterEquipListData.h"
#include "game/island/dress/DressItem.h"
#include "game/meta/MapCatDetailWindow.h"

LUMORA_REGISTER(CatDressedTable);

// With rows 11, 12 and 13 listed for the cat and 12 owned, the result is 11 and 13, in master
// order. It is empty while the master list is not there.
std::vector<std::shared_ptr<MasterCharacterEquipment>> CatDressedTable::GetMasterDataFromCatID(
    int catID, const std::vector<std::shared_ptr<CharacterEquipListData>>& owned) {
    std::vector<std::shared_ptr<MasterCharacterEquipment>> out;
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<MasterCharacterEquipment>()) return out;
    const auto rows1 = dm->GetDataList<MasterCharacterEquipment>();  // keeps the list alive
    for (const auto& row : *rows1) {
        if (!row || row->master_id != catID || row->flag_display != 1) continue;
        bool have = false;
        for (const auto& r : owned)
            if (r && r->equipment_id == row->id) have = true;
        if (!have) out.push_back(row);
    }
    return out;
}

void CatDressedTable::Init(int charaID, MapCatDetailWindow* window) {
    m_CharaID = charaID;
    m_Window = window;
    // Shown at first; SetupList hides it as soon as either list has an entry.
    if (auto* note = NoItemText.get()) note->SetActive(true);
    UpdateList();
}

void CatDressedTable::UpdateList() {
    m_EquipData = CharacterEquipListData::GetDataFromCharacter(m_CharaID);
    m_MstData = GetMasterDataFromCatID(m_CharaID, m_EquipData);
    SetupList();
}

engine::GameObject* CatDressedTable::AddListItem() {
    engine::GameObject* cell = ResourcesLoader::Instance()->LoadLocalGameObject(ITEM_PATH, content.get());
    // Sets the scale to 1 whatever the cell got when it was placed under its parent.
    if (cell) cell->transform()->SetLocalScale({1, 1, 1});
    return cell;
}

void CatDressedTable::SetupList() {
    engine::Transform* parent = content.get();
    if (!parent) return;
    const auto children = parent->children();
    // The old cells go first, or each update would add another set below them.
    for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Object::Destroy((*it)->gameObject());
    if (!m_EquipData.empty()) {
        if (auto* note = NoItemText.get()) note->SetActive(false);
        for (const auto& record : m_EquipData)
            if (engine::GameObject* cell = AddListItem())
                if (auto* item = cell->GetComponent<DressItem>()) item->Setup(record, m_Window.get());
    }
    if (!m_MstData.empty()) {
        if (auto* note = NoItemText.get()) note->SetActive(false);
        // These cells get a master row instead of a player record, which picks the other Setup of
        // DressItem.
        for (const auto& row : m_MstData)
            if (engine::GameObject* cell = AddListItem())
                if (auto* item = cell->GetComponent<DressItem>()) item->Setup(row, m_Window.get());
    }
}

void CatDressedTable::OnClick_Rule() {
    if (BaseUIManager* ui = BaseUIManager::Instance()) ui->ShowTutorialWindow(TUTORIAL_RULE_ID, nullptr, nullptr);
}

void CatDressedTable::OnClick_ExchangeOffice() {
    if (auto* window = m_Window.get()) window->OpenExchangeOffice();
}
