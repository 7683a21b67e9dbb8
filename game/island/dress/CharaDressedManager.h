#pragma once
// Turns the cats' worn dress items into per-cat tables of model parameters and applies
// them to models: the display's models and the story's cat models. It sits beside the
// character display and is reached through Instance().
#include "engine/core/Component.h"
#include "game/island/CharacterEquipData.h"
#include "game/island/dress/CharaDressedData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class CharacterEquipListData;
class Live2DDressedParam;

class CharaDressedManager : public engine::Behaviour {
public:
    // A parameter id: cat master id, kind and obj_id, each in at least three digits.
    static constexpr const char* NAME_PARAM_ITEM = "Param_Item_{0:D3}_{1:D3}_{2:D3}";

    bool IsLog = false;
    std::map<int, std::map<std::string, int>> live2dParam;  // cat id (and id + 100) -> id -> 1 or 0
    CharaDressedData m_DressedData;

    static CharaDressedManager* Instance();

    // Becomes the instance, builds the tables from the data store and becomes the story
    // engine's load hook for character models (OnADVLive2DObjLoad).
    void Init();
    void SetParam(int catID, Live2DDressedParam* component);
    const std::map<std::string, int>* GetParam(int catID) const;
    // A cat's worn set (from a server answer or a preview), kept in memory until the next
    // ResetDressedData or Init.
    void ChangeDress(const CharacterEquipData& data);
    // Rebuilds everything from the store and makes the display reload its model.
    void ResetDressedData();
    void ClearAll();

    // The story player's hook: dresses a cat model it has loaded ("cat005,..." names).
    void OnADVLive2DObjLoad(const std::string& adv_chara_name, engine::GameObject* obj);
    void SetParamADV(int catID, engine::GameObject* obj);
    static bool IsCatName(const std::string& adv_chara_name);
    static int GetCatIDFromAdvCharaName(const std::string& adv_chara_name);
    static bool CheckIsGet(const CharacterEquipListData& record);
    // One worn set per owned cat, from the item records (empty without a cat list).
    static std::map<int, CharacterEquipData> MakeEquipDataList(
        const std::vector<std::shared_ptr<CharacterEquipListData>>& records);
    static std::string PartName(int catID, int kind, int objID);

    void OnDestroy() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("IsLog", IsLog);
    }

private:
    void SetBaseData();
    void ConvertData();
};
