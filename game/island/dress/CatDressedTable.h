#pragma once
// The dress-up tab of a cat's detail window: a cell for each item the cat owns, then one
// for each item listed for the cat that it does not own yet.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class CharacterEquipListData;
class MasterCharacterEquipment;
class MapCatDetailWindow;

class CatDressedTable : public engine::Behaviour {
public:
    static constexpr const char* ITEM_PATH = "UI/Widget/DressItem";
    static constexpr int TUTORIAL_RULE_ID = 305;

    engine::Ref<engine::Transform> content;
    engine::Ref<engine::GameObject> NoItemText;

    void Init(int charaID, MapCatDetailWindow* window);
    // Reads the cat's items again and rebuilds the cells (on each item-list update).
    void UpdateList();
    void OnClick_Rule();
    void OnClick_ExchangeOffice();

    // The equipment rows listed for the cat (flag_display 1) that it owns no record of.
    static std::vector<std::shared_ptr<MasterCharacterEquipment>> GetMasterDataFromCatID(
        int catID, const std::vector<std::shared_ptr<CharacterEquipListData>>& owned);

    int CharaID() const { return m_CharaID; }
    const std::vector<std::shared_ptr<CharacterEquipListData>>& EquipData() const { return m_EquipData; }
    const std::vector<std::shared_ptr<MasterCharacterEquipment>>& MstData() const { return m_MstData; }

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("content", content);
        v("NoItemText", NoItemText);
    }
    static void Methods(auto& m) {
        m("OnClick_Rule", &CatDressedTable::OnClick_Rule);
        m("OnClick_ExchangeOffice", &CatDressedTable::OnClick_ExchangeOffice);
    }

private:
    void SetupList();
    engine::GameObject* AddListItem();

    int m_CharaID = 0;
    std::vector<std::shared_ptr<CharacterEquipListData>> m_EquipData;
    std::vector<std::shared_ptr<MasterCharacterEquipment>> m_MstData;
    engine::Ref<MapCatDetailWindow> m_Window;
};
