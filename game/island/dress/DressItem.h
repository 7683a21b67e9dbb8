#pragma once
// One cell of the dress-up tab: an owned item (tap to wear it, long press for its details)
// or an item not owned yet (tap to learn where it comes from).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/island/CharacterEquipListData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class LongPressButton;
class Sprite;
}  // namespace engine
class MasterCharacterEquipment;
class MapCatDetailWindow;

class DressItem : public engine::Behaviour {
public:
    static constexpr const char* TITLE_PUPOP = "アイテム詳細";
    static constexpr const char* TEXT_PUPOP_EXCHANGE = "交換所で手に入るよ";
    static constexpr const char* TEXT_PUPOP_EVENT = "イベント報酬です";
    static constexpr const char* TEXT_PUPOP_CHANGE_DRESS = "{0} 装着 {1}";
    static constexpr const char* TEXT_BTN_PUPOP = "交換所へ";
    static constexpr const char* TEXT_BTN_PUPOP_CHANGE_DRESS = "着せ替える";
    static constexpr const char* TEXT_PUPOP_DRESS_EFFECT = "効果";
    static constexpr const char* TEXT_PUPOP_EFFECT_SOCORE = "スコア{0} アップ";

    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Image> imgBg;
    engine::Ref<engine::GameObject> objIconSet;   // worn
    engine::Ref<engine::GameObject> objIconNew;   // new
    engine::Ref<engine::GameObject> objIconLock;  // not owned
    std::vector<std::shared_ptr<engine::Sprite>> pictBGs;  // [0] normal, [1] worn
    engine::Ref<engine::LongPressButton> btnLongPress;

    void Setup(std::shared_ptr<CharacterEquipListData> record, MapCatDetailWindow* window);
    void Setup(std::shared_ptr<MasterCharacterEquipment> row, MapCatDetailWindow* window);
    void OnClick_Item();
    void OnLongPressItem();
    void ChangeDress();
    void RemoveDress();
    void OnClickNonOwner();

    EquipStatus State() const { return state; }
    int EquipmentID() const;
    // The popup's effect line: "効果" and the bonus in whole percent; empty for 0.
    static std::string EffectLine(int scoreBonus);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("imgIcon", imgIcon);
        v("imgBg", imgBg);
        v("objIconSet", objIconSet);
        v("objIconNew", objIconNew);
        v("objIconLock", objIconLock);
        v("pictBGs", pictBGs);
        v("btnLongPress", btnLongPress);
    }
    static void Methods(auto& m) {
        m("OnClick_Item", &DressItem::OnClick_Item);
        m("OnLongPressItem", &DressItem::OnLongPressItem);
    }

private:
    void SetBg(size_t index);
    void HideMarks();
    int CatID() const;

    std::shared_ptr<CharacterEquipListData> m_Data;
    std::shared_ptr<MasterCharacterEquipment> m_MstData;
    EquipStatus state = EquipStatus::NonOwner;
    engine::Ref<MapCatDetailWindow> m_Window;
};
