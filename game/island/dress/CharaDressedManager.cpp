/*
 * Keeps which dress parts each cat wears and applies them to Live2D models as parameter values.
 * SetBaseData joins the master rows with the player's worn records into m_DressedData, and
 * ConvertData turns that into live2dParam, the table SetParam and GetParam read. So ConvertData
 * must follow every change to m_DressedData, or models keep getting the old values. Models loaded
 * by the story engine arrive through the hook set in Init, which finds the cat's id in the name.
 */
#include "game/island/dress/CharaDressedManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/vn/AdvCharacterLayer.h"
#include "game/data/master/MasterCharacterEquipment.h"
#include "game/data/store/DataManager.h"
#include "game/framework/util/Helper.h"
#include "game/island/CharacterEquipListData.h"
#include "game/island/CharacterList.h"
#include "game/island/dress/Live2DCharaManager.h"
#include "game/island/dress/Live2DDressedParam.h"
#include "game/island/dress/StoryCharaModel.h"

#include <charconv>

LUMORA_REGISTER(CharaDressedManager);

namespace {

engine::Ref<CharaDressedManager> gInstance;

// The slot of a worn set that an item kind fills; null for kinds without a slot.
int* SlotOf(CharacterEquipData& d, int kind) {
    switch (static_cast<EquipmentKind>(kind)) {
        case EquipmentKind::Head: return &d.head_id;
        case EquipmentKind::Face: return &d.face_id;
        case EquipmentKind::Neck: return &d.neck_id;
        case EquipmentKind::Body: return &d.body_id;
        case EquipmentKind::Back: return &d.back_id;
        case EquipmentKind::Front: return &d.front_id;
        case EquipmentKind::Costume: return &d.costume_id;
        case EquipmentKind::BackGround: return &d.bg_image_id;
        case EquipmentKind::None: break;
    }
    return nullptr;
}

int SlotValue(const CharacterEquipData& d, EquipmentKind kind) {
    // The cast only lets SlotOf serve both uses; nothing is written through the pointer. A kind
    // without a slot reads as 0.
    const int* slot = SlotOf(const_cast<CharacterEquipData&>(d), static_cast<int>(kind));
    return slot ? *slot : 0;
}

// Empty pieces are kept: "cat7," gives "cat7" and "", and an empty string gives one empty piece.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at = s.find(sep); at != std::string::npos; at = s.find(sep, start)) {
        out.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    out.push_back(s.substr(start));
    return out;
}

}  // namespace

CharaDressedManager* CharaDressedManager::Instance() { return gInstance.get(); }

// The name has to equal the parameter id in the model, as it is the key under which the value is
// set.
std::string CharaDressedManager::PartName(int catID, int kind, int objID) {
    return engine::text::Format(NAME_PARAM_ITEM, catID, kind, objID);
}

void CharaDressedManager::Init() {
    gInstance = this;
    SetBaseData();
    ConvertData();
    // The story engine's models are named "<key>,<model file>"; a story cat's picture
    // carries its model apart from it.
    engine::Ref<CharaDressedManager> self(this);
    // The hook can be called after this manager is gone, so it holds a Ref and tests it on each
    // call.
    engine::vn::AdvCharacterLayer::OnModelLoaded = [self](const std::string& key, engine::GameObject* shown) {
        CharaDressedManager* m = self.get();
        if (!m) return;
        engine::GameObject* model = shown;
        std::string file;
        if (auto* view = shown ? shown->GetComponent<StoryCharaModel>() : nullptr) {
            if (view->model) model = view->model.get();
            file = view->templatePath;
        }
        // The comma is added even when file is empty, because the id parser wants at least two
        // pieces.
        m->OnADVLive2DObjLoad(key + "," + file, model);
    };
}

void CharaDressedManager::ClearAll() {
    // Cleared only if it still points here, so a manager that has since taken over stays
    // registered.
    if (gInstance.get() == this) gInstance = nullptr;
    live2dParam.clear();
    m_DressedData.Cats.clear();
}

void CharaDressedManager::OnDestroy() { ClearAll(); }

bool CharaDressedManager::CheckIsGet(const CharacterEquipListData& record) {
    return record.Status() == EquipStatus::Dressed;
}

// Starts with a blank set for every cat the player owns, then enters the worn items: a worn Head
// record 31 for cat 7 puts 31 into head_id of set 7. If two worn records share a slot, the later
// one wins.
std::map<int, CharacterEquipData> CharaDressedManager::MakeEquipDataList(
    const std::vector<std::shared_ptr<CharacterEquipListData>>& records) {
    std::map<int, CharacterEquipData> sets;
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<CharacterList>()) return sets;
    const auto rows1 = dm->GetDataList<CharacterList>();  // keeps the list alive
    for (const auto& cat : *rows1) {
        if (!cat) continue;
        CharacterEquipData d;
        d.master_id = cat->master_id;
        sets[cat->master_id] = d;
    }
    for (const auto& r : records) {
        if (!r || !CheckIsGet(*r)) continue;
        CharacterEquipData probe;
        // The kind is tested on a throwaway set first, so the pointer from SlotOf can be used
        // below without another null test.
        if (!SlotOf(probe, r->kind)) {
            engine::Log::Error("Unknown Kind!");
            continue;
        }
        auto it = sets.find(r->master_id);
        if (it == sets.end()) continue;  // an item of a cat the player does not own
        *SlotOf(it->second, r->kind) = r->equipment_id;
    }
    return sets;
}

void CharaDressedManager::SetBaseData() {
    m_DressedData.Cats.clear();
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<MasterCharacterEquipment>()) return;
    std::vector<std::shared_ptr<CharacterEquipListData>> records;
    // Without a record list the parts are still built, all of them as not worn.
    if (dm->IsListExist<CharacterEquipListData>()) records = *dm->GetDataList<CharacterEquipListData>();
    auto sets = MakeEquipDataList(records);
    const auto rows2 = dm->GetDataList<MasterCharacterEquipment>();  // keeps the list alive
    for (const auto& row : *rows2) {
        // Costumes and backgrounds get no part here, and so no model parameter.
        if (!row || row->Kind() == EquipmentKind::Costume || row->Kind() == EquipmentKind::BackGround) continue;
        CharaDressedData::Part part;
        part.ID = row->id;
        part.kind = row->Kind();
        part.PartName = PartName(row->master_id, row->kind, row->obj_id);
        auto set = sets.find(row->master_id);
        // If the cat's head slot holds 31, head row 31 gets 1 and head row 32 gets 0. A cat the
        // player does not own has no set, so its parts get 0.
        part.IsGet = set != sets.end() && SlotValue(set->second, row->Kind()) == row->id ? 1 : 0;
        CharaDressedData::Chara* chara = m_DressedData.Find(row->master_id);
        if (!chara) {
            m_DressedData.Cats.push_back({row->master_id, {}});
            // Taken again after push_back, which may move the whole vector.
            chara = &m_DressedData.Cats.back();
        }
        chara->Parts.push_back(std::move(part));
    }
}

void CharaDressedManager::ConvertData() {
    live2dParam.clear();
    for (const auto& chara : m_DressedData.Cats) {
        std::map<std::string, int> table;
        for (const auto& part : chara.Parts) table[part.PartName] = part.IsGet;
        live2dParam[chara.ID] = table;
        // The same table also answers for the id plus 100, so cat 7 is found under 107 too. Cat
        // ids must not lie exactly 100 apart, or the later entry replaces the other's table.
        live2dParam[chara.ID + 100] = table;
    }
}

void CharaDressedManager::SetParam(int catID, Live2DDressedParam* component) {
    auto it = live2dParam.find(catID);
    if (it == live2dParam.end() || !component) return;
    // Values of 0 are passed on as well, so a part that was taken off is switched off on the
    // model.
    for (const auto& [id, value] : it->second) component->Set(id, value == 1);
}

const std::map<std::string, int>* CharaDressedManager::GetParam(int catID) const {
    auto it = live2dParam.find(catID);
    return it == live2dParam.end() ? nullptr : &it->second;
}

// Works out the flag of every part anew, so the item worn before in a slot is cleared along with
// setting the new one. Only the tables change: models already on show are not touched, and the
// next SetBaseData goes back to the player's records.
void CharaDressedManager::ChangeDress(const CharacterEquipData& data) {
    if (CharaDressedData::Chara* chara = m_DressedData.Find(data.master_id))
        for (auto& part : chara->Parts) part.IsGet = part.ID == SlotValue(data, part.kind) ? 1 : 0;
    ConvertData();
}

void CharaDressedManager::ResetDressedData() {
    SetBaseData();
    ConvertData();
    // The display is told last, when the new tables are ready.
    if (Live2DCharaManager* display = Live2DCharaManager::Instance()) display->ResetCharaID();
}

bool CharaDressedManager::IsCatName(const std::string& adv_chara_name) {
    // At least one character must follow the prefix, and the match is case-sensitive.
    return adv_chara_name.size() > 3 && adv_chara_name.compare(0, 3, "cat") == 0;
}

// "cat7_2,model" is cut at the comma to "cat7_2", loses "cat" to become "7_2", and gives 7. A name
// without a comma, or one whose remainder is not a whole number in int range, gives -1.
int CharaDressedManager::GetCatIDFromAdvCharaName(const std::string& adv_chara_name) {
    const auto pieces = Split(adv_chara_name, ',');
    if (pieces.size() < 2) return -1;
    std::string first = pieces[0];
    // Each search starts from the front again, since a removal can join the letters around it into
    // a new "cat".
    for (size_t at = first.find("cat"); at != std::string::npos; at = first.find("cat")) first.erase(at, 3);
    // Only a single underscore is split off; with two or more the text stays whole and fails as a
    // number.
    if (const auto parts = Split(first, '_'); parts.size() == 2) first = parts[0];
    int id = -1;
    const char* b = first.data();
    const char* e = b + first.size();
    // std::from_chars does not accept a leading plus sign, so it is skipped by hand.
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, id);
    // The end pointer must reach the end of the text, so "7a" is refused and not read as 7.
    if (first.empty() || ec != std::errc() || p != e) return -1;
    return id;
}

void CharaDressedManager::SetParamADV(int catID, engine::GameObject* obj) {
    if (!obj) return;
    const auto params = Helper::GetAllComponents<Live2DDressedParam>(obj);
    if (params.empty()) return;
    // Only the first parameter component found on the object is served. Its values are set before
    // the pose update, so that the update can use them.
    SetParam(catID, params.front());
    if (auto* m = params.front()->Model()) m->UpdatePose();
}

// Called for story models of all kinds; names that are not a cat's, or hold no usable id, are
// passed over without a message.
void CharaDressedManager::OnADVLive2DObjLoad(const std::string& adv_chara_name, engine::GameObject* obj) {
    if (!IsCatName(adv_chara_name)) return;
    const int id = GetCatIDFromAdvCharaName(adv_chara_name);
    if (id < 0) return;
    SetParamADV(id, obj);
    if (IsLog)
        engine::Log::Info(engine::text::Format(
            "CharaDressedManager.OnLive2DObjLoad :  adv_chara_name '{0}',  cat id '{1}'\n", adv_chara_name, id));
}
