#pragma once
// The triple that names whatever the server gives, sells or asks for, and the rules
// that turn it into a display name, an icon sprite name and the bundle path of the icon.
#include "game/data/requests/ObjKind.h"
#include "game/data/requests/SexType.h"

#include <string>
#include <string_view>

class MasterCharacterEquipment;
enum class CollectionKind : int;

class ObjData {
public:
    int obj_kind = 0;  // an ObjKind
    int obj_id = 0;
    int obj_value = 0;

    ObjData() = default;
    ObjData(ObjKind kind, int id, int value) : obj_kind(static_cast<int>(kind)), obj_id(id), obj_value(value) {}

    static constexpr std::string_view PATH_SPRITE_HEART = "UI_Icon02_life";
    static constexpr std::string_view PATH_SPRITE_STAR = "UI_Icon03_cost";
    static constexpr std::string_view PATH_SPRITE_COIN = "UI_Icon01_coin";
    static constexpr std::string_view PATH_SPRITE_CHARA_ICON = "icon_cat_{0:D3}";
    static constexpr std::string_view PATH_SPRITE_PLAYER_ICON = "icon_chara_{0:D2}";
    static constexpr std::string_view PATH_SPRITE_CANBATCH = "canbatch_{0:D4}";
    static constexpr std::string_view PATH_SPRITE_TREASURE = "treasure_{0:D3}";
    static constexpr std::string_view PATH_SPRITE_MEDAL = "UI_Icon_pint";
    static constexpr std::string_view PATH_SPRITE_DRESSED = "dressed_{0:D3}_{1:D3}_{2:D3}";

    // "Images/Icons_" + the language code current when this is first read; later
    // language changes do not alter it.
    static const std::string& BUNDLE_PATH_ICONS();
    static constexpr std::string_view BUNDLE_PATH_CHARA_ICON = "Images/CharacterIcon";
    static constexpr std::string_view BUNDLE_PATH_CANBATCH = "Images/CanbatchIcon/canbatch_{0:D4}";
    static constexpr std::string_view BUNDLE_PATH_TREASURE = "Images/TreasureIcon";
    static constexpr std::string_view BUNDLE_PATH_DRESSES = "Images/DressedIcon/dressed_{0:D3}";

    ObjKind Kind() const { return static_cast<ObjKind>(obj_kind); }

    // Display names; empty where nothing applies (most with an error line).
    static std::string ObjNameFromObjData(const ObjData& data);
    static std::string GetCharaName(int catID);
    static std::string GetCollectionName(int ID);
    static std::string GetCollectionName(CollectionKind kind, int collectionID);
    static std::string GetDressedName(int id);

    // Icon sprite names.
    static std::string GetSpritePath(const ObjData& data);
    static std::string GetSpritePath(ObjKind kind, int id);
    static std::string GetCharaIconPath(int catID);
    static std::string GetCharaIconPath(SexType type);
    static std::string GetCollectionIconPath(int ID);
    static std::string GetCollectionIconPath(CollectionKind kind, int collectionID);
    static std::string GetDressedIconPath(int id);
    static std::string GetDressedIconPath(const MasterCharacterEquipment& data);

    // Bundle paths of those icons.
    static std::string GetSpriteBundlePath(const ObjData& data);
    static std::string GetSpriteBundlePath(ObjKind kind, int id);
    static std::string GetCollectionBundlePath(int ID);
    static std::string GetDressedIconBundle(int id);

    template <class V>
    void Fields(V& v) {
        v("obj_kind", obj_kind);
        v("obj_id", obj_id);
        v("obj_value", obj_value);
    }
};
