#pragma once
// The island's characters: the player's avatar (a boy or a girl by the hero's sex), the
// maid once the task progress reaches the server's setting, and every owned cat at home.
// The manager creates them with their controllers, action timings and mood badges, keeps
// the list of all of them, re-sorts their drawing depth every few frames, hides and shows
// them for stories, and brings the cats in line with each new cat list. It also lays out
// where they may walk (IslandWalkArea).
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/island/CatActionData.h"
#include "game/island/CharaActionData.h"
#include "game/island/Character.h"
#include "game/island/PlayerController.h"

#include <memory>
#include <string>
#include <vector>

class DataUpdateEventArgs;
class IStoryCharacters;
class IslandWalkArea;
class MapObjManager;
class MasterCharacter;

namespace engine {
class Prefab;
}
namespace MapControl {
class MapCameraController;
}

class CharaManager : public engine::Behaviour {
public:
    static constexpr const char* PrefabPath = "map_charas\\";
    static constexpr const char* FallbackCat = "cat_A";
    // The characters' own effects (mood badge, wading spray, singing notes), added to the
    // scene's effect pool when it has no template of that name.
    static constexpr const char* EffectPath = "map_charas/fx/";
    // One of those templates, as the pool will look for it in this asset mode.
    static std::shared_ptr<engine::Prefab> TemplateOfEffect(const std::string& name);

    engine::Ref<MapControl::MapCameraController> cameraController;
    engine::Ref<MapObjManager> mapObjManager;
    // The player-type characters in load order: the avatar first, then the maid.
    std::vector<engine::Ref<PlayerController>> Player;
    std::vector<engine::Ref<Character>> AllChara;
    float charaYOffset = 0.5f;
    int charaYOffset_UpdateInterval = 5;
    int nowInterval = 0;
    float radius = 0.4f;
    std::shared_ptr<CharaActionData> charaActionData;
    std::vector<std::shared_ptr<CatActionData>> catActionDatas;
    engine::Ref<IslandWalkArea> walkArea;

    // Once, from the island's driver, after the map objects exist.
    void Init(MapControl::MapCameraController* cameraController, MapObjManager* mapObjManager);
    void InitCharaData();
    void LoadChara();
    // Places the maid when her task is reached; adds at most one.
    void LoadMade();
    void LoadPlayerChara(bool isMale, engine::Vector3 pos, bool isMaid);
    void LoadCat(std::shared_ptr<MasterCharacter> mc, engine::Vector3 pos, int costume_id);
    // 1: the cats; 2: the player-type characters; anything else: everyone.
    void HideChara(int _opt);
    void ShowChara();
    void CheckCatStatus();
    bool IsInMap(int charaID) const;
    std::shared_ptr<CharaActionData> GetCharaActionData() const { return charaActionData; }
    std::shared_ptr<CatActionData> GetCatActionData(int charaID) const;
    void OnDataUpdate(const DataUpdateEventArgs& e);
    void UpdateCharaYOffset();
    // What stories use: hiding, showing and moving the player-type characters.
    std::shared_ptr<IStoryCharacters> StoryCharacters();

    // By world z ascending; only a strictly greater z moves behind a neighbour.
    static void BubbleSort(std::vector<engine::Ref<Character>>& list);
    // "cat_3" or, with a costume, "cat_3_012".
    static std::string CatTemplateName(int masterID, int costumeID);

    void Update() override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("charaYOffset", charaYOffset);
        v("charaYOffset_UpdateInterval", charaYOffset_UpdateInterval);
        v("radius", radius);
    }

private:
    void AddEffectTemplates();
    engine::GameObject* LoadTemplate(const std::string& name) const;
    engine::Vector3 AreaCenter() const;
    void Forget(const Character* c);
};
