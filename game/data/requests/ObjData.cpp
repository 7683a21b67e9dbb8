/*
 * Turns a kind and id into a display name, an icon sprite name and the bundle path of that icon.
 * Three parallel switches over ObjKind do the dispatch; fixed kinds return constants or localized
 * words, while characters, equipment, items and collections go to helpers, several of which search
 * the master tables held by DataManager. When nothing applies the result is an empty string, with
 * an error line in some cases. A new kind needs a case in each switch, or it falls to the
 * defaults.
 */
#include "game/data/requests/ObjData.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/master/MasterCharacterEquipment.h"
#include "game/data/master/MasterCollection.h"
#include "game/data/master/MasterItem.h"
#include "game/data/store/DataManager.h"
#include "game/island/CharacterList.h"
#include "game/puzzle/PuzzleBaseSetting.h"

namespace {

// The Japanese text itself is the lookup key, so editing a literal in the name switch changes
// which entry is asked for.
std::string Localize(std::string_view japanese) { return engine::text::Localization::Get(japanese); }

// The first row of table T that matches, or null (also when the table is not stored).
template <class T, class Pred>
std::shared_ptr<T> FindRow(Pred pred) {
    // The table's existence is checked before its list is fetched, and null rows are skipped, so
    // the predicate can take a reference. The scan is linear and the first match wins, so callers
    // see one null result for a missing manager, table or row.
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<T>()) return nullptr;
    auto list = dm->GetDataList<T>();
    if (!list) return nullptr;
    for (const auto& row : *list)
        if (row && pred(*row)) return row;
    return nullptr;
}

// Searches by the row's own id, which is not the collection_id that numbers the sprites.
std::shared_ptr<MasterCollection> FindCollection(int id) {
    return FindRow<MasterCollection>([id](const MasterCollection& r) { return r.id == id; });
}
std::shared_ptr<MasterCharacterEquipment> FindEquipment(int id) {
    return FindRow<MasterCharacterEquipment>([id](const MasterCharacterEquipment& r) { return r.id == id; });
}

std::string ItemName(int id) {
    if (auto row = FindRow<MasterItem>([id](const MasterItem& r) { return r.id == id; })) return row->name;
    engine::Log::Error("Wrong obj_id in Item");
    return {};
}

// Collection names carry cat-name placeholders; the owned cats' names fill them in.
std::string FetchCatName(const std::string& text) { return CharacterList::FetchCatName(text); }

}  // namespace

// The function-local static lives until the program ends, so the returned reference stays valid
// for callers that keep it.
const std::string& ObjData::BUNDLE_PATH_ICONS() {
    static const std::string path = "Images/Icons_" + engine::text::Localization::CurrentLanguageCode();
    return path;
}

// Uses the kind and, for the four table-backed kinds, obj_id; the amount in obj_value never
// becomes part of the name.
std::string ObjData::ObjNameFromObjData(const ObjData& data) {
    switch (data.Kind()) {
        case ObjKind::KIND_HEART: return Localize("ハート");
        case ObjKind::KIND_HEART_RQUEST: return Localize("ハート要請");
        case ObjKind::KIND_COIN: return Localize("スター");
        case ObjKind::KIND_CREDIT: return Localize("コイン");
        case ObjKind::KIND_MEDAL: return Localize("交換ポイント");
        case ObjKind::KIND_CHARACTER: return GetCharaName(data.obj_id);
        case ObjKind::KIND_DRESSED: return GetDressedName(data.obj_id);
        case ObjKind::KIND_ITEM: return ItemName(data.obj_id);
        case ObjKind::KIND_COLLECTION: return GetCollectionName(data.obj_id);
        default:
            engine::Log::Error("Wrong obj_kind!");
            return {};
    }
}

std::string ObjData::GetSpritePath(const ObjData& data) { return GetSpritePath(data.Kind(), data.obj_id); }

// Hearts and heart requests share one icon. Item id 0 yields an empty name, and an unknown kind
// does so without the error line that ObjNameFromObjData writes.
std::string ObjData::GetSpritePath(ObjKind kind, int id) {
    switch (kind) {
        case ObjKind::KIND_HEART:
        case ObjKind::KIND_HEART_RQUEST: return std::string(PATH_SPRITE_HEART);
        case ObjKind::KIND_COIN: return std::string(PATH_SPRITE_STAR);
        case ObjKind::KIND_CREDIT: return std::string(PATH_SPRITE_COIN);
        case ObjKind::KIND_MEDAL: return std::string(PATH_SPRITE_MEDAL);
        case ObjKind::KIND_CHARACTER: return GetCharaIconPath(id);
        case ObjKind::KIND_DRESSED: return GetDressedIconPath(id);
        case ObjKind::KIND_ITEM: return id != 0 ? PuzzleBaseSetting::ItemSpritePath(id) : std::string();
        case ObjKind::KIND_COLLECTION: return GetCollectionIconPath(id);
        default: return {};
    }
}

std::string ObjData::GetSpriteBundlePath(const ObjData& data) { return GetSpriteBundlePath(data.Kind(), data.obj_id); }

// Must stay in step with GetSpritePath, since the bundle returned here is where that sprite is
// looked for. Item id 0 is empty in both, but a character returns its bundle even for id 0, where
// the sprite name is empty.
std::string ObjData::GetSpriteBundlePath(ObjKind kind, int id) {
    switch (kind) {
        case ObjKind::KIND_HEART:
        case ObjKind::KIND_HEART_RQUEST:
        case ObjKind::KIND_COIN:
        case ObjKind::KIND_CREDIT:
        case ObjKind::KIND_MEDAL: return BUNDLE_PATH_ICONS();
        case ObjKind::KIND_ITEM: return id != 0 ? BUNDLE_PATH_ICONS() : std::string();
        case ObjKind::KIND_CHARACTER: return std::string(BUNDLE_PATH_CHARA_ICON);
        case ObjKind::KIND_DRESSED: return GetDressedIconBundle(id);
        case ObjKind::KIND_COLLECTION: return GetCollectionBundlePath(id);
        default: return {};
    }
}

// Id 0 means no cat and gives an empty name; id 7 gives "icon_cat_007".
std::string ObjData::GetCharaIconPath(int catID) {
    if (catID == 0) return {};
    return engine::text::Format(PATH_SPRITE_CHARA_ICON, catID);
}

// Overloaded on SexType for the player's icon, so an integer must be cast to the enum to get here
// rather than to the cat form.
std::string ObjData::GetCharaIconPath(SexType type) {
    return engine::text::Format(PATH_SPRITE_PLAYER_ICON, static_cast<int>(type));
}

// Takes the number within the kind, not the row id: 12 gives "treasure_012" for Treasure and
// "canbatch_0012" for Batch.
std::string ObjData::GetCollectionIconPath(CollectionKind kind, int collectionID) {
    switch (kind) {
        case CollectionKind::Treasure: return engine::text::Format(PATH_SPRITE_TREASURE, collectionID);
        case CollectionKind::Batch: return engine::text::Format(PATH_SPRITE_CANBATCH, collectionID);
        default: return {};
    }
}

std::string ObjData::GetCharaName(int catID) {
    if (auto row = FindRow<MasterCharacter>([catID](const MasterCharacter& r) { return r.id == catID; }))
        return row->name;
    engine::Log::Error("No Chara Data\nID " + std::to_string(catID));
    return {};
}

// Takes the row id; the overload below takes a kind and collection_id instead. Both pass the
// stored name through FetchCatName, so its placeholders are filled in.
std::string ObjData::GetCollectionName(int ID) {
    if (auto row = FindCollection(ID)) return FetchCatName(row->name);
    engine::Log::Error("No Collection Data\nid " + std::to_string(ID));
    return {};
}

// Both parts must match, because a collection_id is looked up within its kind.
std::string ObjData::GetCollectionName(CollectionKind kind, int collectionID) {
    if (auto row = FindRow<MasterCollection>([kind, collectionID](const MasterCollection& r) {
            return r.Kind() == kind && r.collection_id == collectionID;
        }))
        return FetchCatName(row->name);
    // These names serve the error line alone and are indexed by the enum's integer; values outside
    // 0 to 2 are printed as numbers, which keeps the index within the array.
    static constexpr const char* kKindNames[] = {"None", "Batch", "Treasure"};
    const int k = static_cast<int>(kind);
    const std::string kindName = k >= 0 && k <= 2 ? kKindNames[k] : std::to_string(k);
    engine::Log::Error("No Collection Data\n" + kindName + " collection_id " + std::to_string(collectionID));
    return {};
}

// An unknown id gives an empty name without an error line, unlike the character and collection
// lookups.
std::string ObjData::GetDressedName(int id) {
    if (auto row = FindEquipment(id)) return row->name;
    return {};
}

// Resolves the row id to a kind and collection_id first, then lets the other overload build the
// name.
std::string ObjData::GetCollectionIconPath(int ID) {
    if (auto row = FindCollection(ID)) return GetCollectionIconPath(row->Kind(), row->collection_id);
    engine::Log::Error("No Collection Data\nID:" + std::to_string(ID));
    return {};
}

// The integer division rounds a badge number down to its thousand: 2345 becomes 2000 and ends in
// "canbatch_2000", while 999 becomes 0 and ends in "canbatch_0000". Treasures share a single
// bundle.
std::string ObjData::GetCollectionBundlePath(int ID) {
    if (auto row = FindCollection(ID)) {
        switch (row->Kind()) {
            case CollectionKind::Treasure: return std::string(BUNDLE_PATH_TREASURE);
            // Badges are bundled a thousand to a bundle.
            case CollectionKind::Batch: return engine::text::Format(BUNDLE_PATH_CANBATCH, row->collection_id / 1000 * 1000);
            default: return {};
        }
    }
    engine::Log::Error("No Collection Data\nID:" + std::to_string(ID));
    return {};
}

std::string ObjData::GetDressedIconPath(int id) {
    if (auto row = FindEquipment(id)) return GetDressedIconPath(*row);
    return {};
}

// Three numbers make up the name, in this order: master_id 12, kind 3 and obj_id 4 give
// "dressed_012_003_004".
std::string ObjData::GetDressedIconPath(const MasterCharacterEquipment& data) {
    return engine::text::Format(PATH_SPRITE_DRESSED, data.master_id, data.kind, data.obj_id);
}

// The bundle depends on master_id alone, so equipment rows with the same master_id share one;
// master_id 12 ends in "dressed_012".
std::string ObjData::GetDressedIconBundle(int id) {
    if (auto row = FindEquipment(id)) return engine::text::Format(BUNDLE_PATH_DRESSES, row->master_id);
    return {};
}
