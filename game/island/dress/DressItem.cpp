/*
 * Fills one dress cell and answers its taps. The two Setup overloads put the cell in one of two
 * modes: an owned record in m_Data, or a master row in m_MstData, with the other pointer cleared.
 * They also set state, which decides whether a tap sends an equip request or explains how to get
 * the item. Replies from the server go to the Live2D display, not back to the cell, so they still
 * work after the cell is gone.
 */
#include "game/island/dress/DressItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/master/MasterCharacterEquipment.h"
#include "game/data/master/MasterCopyright.h"
#include "game/data/requests/Connections.h"
#include "game/data/store/DataManager.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/params/ToEquipPupopWindowPara.h"
#include "game/island/CharacterEquipData.h"
#include "game/island/CharacterList.h"
#include "game/island/dress/DressUpConfirmWindow.h"
#include "game/island/dress/Live2DCharaManager.h"
#include "game/meta/MapCatDetailWindow.h"
#include "game/meta/MapEquipPupopWindow.h"

LUMORA_REGISTER(DressItem);

namespace {

std::string L(std::string_view japanese) { return engine::text::Localization::Get(japanese); }

// Null when the store or its equipment list is not there, so callers test the result.
std::shared_ptr<MasterCharacterEquipment> MasterRow(int id) {
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<MasterCharacterEquipment>()) return nullptr;
    return dm->GetDataFromList<MasterCharacterEquipment>([id](const MasterCharacterEquipment& m) { return m.id == id; });
}

// Guards the equip requests: with local data only, wearing and removing do nothing.
bool HasServer() {
    DataManager* dm = DataManager::Instance();
    return dm && !dm->IsUseLocalData();
}

void OpenPopup(std::shared_ptr<ToEquipPupopWindowPara> para) {
    if (BaseUIManager* ui = BaseUIManager::Instance()) ui->Open<MapEquipPupopWindow>(std::move(para));
}

}  // namespace

int DressItem::CatID() const {
    if (m_Data) return m_Data->master_id;
    return m_MstData ? m_MstData->master_id : 0;
}

// A master row's own id is the equipment id, while an owned record carries it in equipment_id.
// Gives 0 before a Setup.
int DressItem::EquipmentID() const {
    if (m_Data) return m_Data->equipment_id;
    return m_MstData ? m_MstData->id : 0;
}

std::string DressItem::EffectLine(int scoreBonus) {
    // The empty result is also a signal: OnLongPressItem then picks the popup form without an
    // effect line.
    if (scoreBonus == 0) return {};
    return L(TEXT_PUPOP_DRESS_EFFECT) + "\n" +
           engine::text::Format(L(TEXT_PUPOP_EFFECT_SOCORE), CharacterList::PercentOf(scoreBonus));
}

void DressItem::SetBg(size_t index) {
    // An index beyond the sprites set in the prefab leaves the current background in place.
    if (auto* bg = imgBg.get(); bg && index < pictBGs.size()) bg->sprite = pictBGs[index];
}

void DressItem::HideMarks() {
    for (auto* mark : {objIconSet.get(), objIconNew.get(), objIconLock.get()})
        if (mark) mark->SetActive(false);
}

// A null record leaves both sources null, and the tap and long-press handlers then return early,
// whatever state still holds.
void DressItem::Setup(std::shared_ptr<CharacterEquipListData> record, MapCatDetailWindow* window) {
    m_Data = std::move(record);
    m_MstData = nullptr;
    m_Window = window;
    if (!m_Data) return;
    if (auto* icon = imgIcon.get()) ResourcesLoader::Instance()->LoadEquipIconSprite(icon, m_Data->equipment_id);
    state = m_Data->Status();
    if (auto* b = btnLongPress.get()) {
        // A cell can be set up more than once; without this, one long press would open several
        // popups.
        b->onLongPress.RemoveAllListeners();
        engine::Ref<DressItem> self(this);
        b->onLongPress.AddListener([self] {
            if (self) self->OnLongPressItem();
        });
    }
    // Clears marks left by an earlier Setup, since the cases below only switch marks on.
    // NonDressed shows none.
    HideMarks();
    switch (state) {
        case EquipStatus::Dressed:
            if (objIconSet) objIconSet->SetActive(true);
            SetBg(1);
            break;
        case EquipStatus::NonDressed: SetBg(0); break;
        case EquipStatus::New:
            if (objIconNew) objIconNew->SetActive(true);
            SetBg(0);
            break;
        default: engine::Log::Error("Unknown State!"); break;
    }
}

// A long-press listener from an earlier owned Setup may remain; it does nothing here because
// OnLongPressItem needs m_Data.
void DressItem::Setup(std::shared_ptr<MasterCharacterEquipment> row, MapCatDetailWindow* window) {
    m_MstData = std::move(row);
    m_Data = nullptr;
    m_Window = window;
    if (!m_MstData) return;
    if (auto* icon = imgIcon.get()) ResourcesLoader::Instance()->LoadEquipIconSprite(icon, m_MstData->id);
    state = EquipStatus::NonOwner;
    HideMarks();
    if (objIconLock) objIconLock->SetActive(true);
    SetBg(0);
}

void DressItem::OnClick_Item() {
    engine::Log::Info("Click Dress Item");
    switch (state) {
        case EquipStatus::New:
        case EquipStatus::NonDressed:
        case EquipStatus::Dressed: ChangeDress(); break;
        case EquipStatus::NonOwner: OnClickNonOwner(); break;
        default: engine::Log::Error("Unknown State!"); break;
    }
}

// The cat and kind are captured by value because the cell may be gone or hold another item when
// the reply arrives. The kind comes from the master row if there is one, otherwise from the
// record.
void DressItem::ChangeDress() {
    if (!HasServer() || !m_Data) return;
    const int cat = m_Data->master_id;
    const int equipmentID = m_Data->equipment_id;
    const auto row = MasterRow(equipmentID);
    const EquipmentKind kind = row ? row->Kind() : m_Data->Kind();
    Connections().RequestCharacterEquip(
        cat, equipmentID,
        [cat, kind](std::shared_ptr<CharacterEquipData> data, bool isError) {
            if (isError || !data) return;
            Live2DCharaManager* display = Live2DCharaManager::Instance();
            if (!display) {
                engine::Log::Error("No Chara!");
                return;
            }
            // A reply for another cat must not dress the one that was asked for.
            if (data->master_id != cat) {
                engine::Log::Error("Not Same Cat!");
                return;
            }
            // Parts are switched on the model already shown. A costume needs another model, which
            // the second callback loads, and a background changes nothing on the model.
            if (kind != EquipmentKind::Costume && kind != EquipmentKind::BackGround) display->ChangeDress(*data);
        },
        [cat, kind] {
            // The cat list now names the new costume: the display loads its model.
            if (kind != EquipmentKind::Costume) return;
            if (Live2DCharaManager* display = Live2DCharaManager::Instance())
                display->PlayAni(Live2DCharaManager::Ani_Cat_Idle, std::to_string(cat));
        });
}

// Names the slot's kind rather than the item, so whatever the cat wears in that slot comes off.
// The reply is the remaining worn set and is applied like the one in ChangeDress.
void DressItem::RemoveDress() {
    if (!HasServer() || !m_Data) return;
    const int cat = m_Data->master_id;
    Connections().RequestCharacterEquipRemove(cat, m_Data->kind, [cat](std::shared_ptr<CharacterEquipData> data,
                                                                                bool isError) {
        if (isError || !data) return;
        Live2DCharaManager* display = Live2DCharaManager::Instance();
        if (!display) {
            engine::Log::Error("No Chara!");
            return;
        }
        if (data->master_id != cat) {
            engine::Log::Error("Not Same Cat!");
            return;
        }
        display->ChangeDress(*data);
    });
}

// Opens the details popup with a button that wears the item. No popup opens if the master row is
// missing or its kind has no slot name.
void DressItem::OnLongPressItem() {
    if (!m_Data) return;
    const auto row = MasterRow(m_Data->equipment_id);
    if (!row) return;
    const auto& names = DressUpConfirmWindow::EquipmentNameTable();
    auto slot = names.find(row->Kind());
    if (slot == names.end()) {
        engine::Log::Error("Unknown Kind!");
        return;
    }
    engine::Ref<DressItem> self(this);
    // The slot name is translated before it is inserted: an item "A" for the head gives "A 装着 頭"
    // in Japanese.
    const std::string text = engine::text::Format(L(TEXT_PUPOP_CHANGE_DRESS), row->name, L(slot->second));
    const std::string effect = EffectLine(row->score_bonus);
    // The popup may outlive the cell, so the button checks that the cell still exists before
    // sending the request.
    NoParameterDel equip = [self] {
        if (self) self->ChangeDress();
    };
    std::shared_ptr<ToEquipPupopWindowPara> para;
    if (effect.empty())
        para = std::make_shared<ToEquipPupopWindowPara>(L(TITLE_PUPOP), text, L(TEXT_BTN_PUPOP_CHANGE_DRESS), row->id, equip,
                                                        MasterCopyright::GetCopyright(row->copyright_id));
    else
        para = std::make_shared<ToEquipPupopWindowPara>(L(TITLE_PUPOP), text, L(TEXT_BTN_PUPOP_CHANGE_DRESS), row->id, equip,
                                                        effect, true, MasterCopyright::GetCopyright(row->copyright_id));
    OpenPopup(para);
}

void DressItem::OnClickNonOwner() {
    if (!m_MstData) return;
    const int id = m_MstData->id;
    const std::string copyright = MasterCopyright::GetCopyright(m_MstData->copyright_id);
    // The condition type picks the explanation. 2 is an event reward and has no button label or
    // action; 1 is sold at the exchange office and its button leads there. Other values are only
    // logged.
    switch (m_MstData->condition_type) {
        case 2:
            OpenPopup(std::make_shared<ToEquipPupopWindowPara>(L(TITLE_PUPOP), L(TEXT_PUPOP_EVENT), "", id, NoParameterDel{},
                                                               copyright));
            break;
        case 1: {
            // The button holds the detail window, not this cell, so it works as long as that
            // window exists.
            engine::Ref<MapCatDetailWindow> window = m_Window;
            OpenPopup(std::make_shared<ToEquipPupopWindowPara>(L(TITLE_PUPOP), L(TEXT_PUPOP_EXCHANGE), L(TEXT_BTN_PUPOP), id,
                                                               [window] {
                                                                   if (window) window->OpenExchangeOffice();
                                                               },
                                                               copyright));
            break;
        }
        default: engine::Log::Error("Condition Type is Unknown!"); break;
    }
}
