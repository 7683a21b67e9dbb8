/*
 * Builds the island's cast and keeps it in step with the cat records. Init prepares everything a
 * character needs (effect templates, action timings, map objects, walk area) and only then loads
 * the avatar, the maid and the cats. After that a character_list update leads to CheckCatStatus,
 * which removes and loads cats, while Update refreshes the walk area and regularly re-sorts
 * AllChara for depth. Player-type characters stand in both Player and AllChara, cats in AllChara
 * alone. Both lists hold references that can go empty, so entries are tested or swept out before
 * use.
 */
#include "game/island/CharaManager.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/net/ApiDefine.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/data/store/DataUpdateEventArgs.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/util/Helper.h"
#include "game/island/Area.h"
#include "game/island/CatController.h"
#include "game/island/CatMood.h"
#include "game/island/CatStatus.h"
#include "game/island/CharacterList.h"
#include "game/island/EmptyMood.h"
#include "game/island/IStoryCharacters.h"
#include "game/island/IslandWalkArea.h"
#include "game/island/KittyController.h"
#include "game/island/MapCameraController.h"
#include "game/island/MapObjManager.h"
#include "game/island/dress/Costume3DParameter.h"

#include <algorithm>
#include <cstdio>

LUMORA_REGISTER(CharaManager);

using engine::Vector3;

namespace {

DataManager* DM() { return DataManager::Instance(); }

// Null both when the master table is not there and when no row has the id; the callers log the id
// and skip that cat in either case.
std::shared_ptr<MasterCharacter> MasterRow(int id) {
    DataManager* dm = DM();
    if (!dm || !dm->IsListExist<MasterCharacter>()) return nullptr;
    return dm->GetDataFromList<MasterCharacter>([id](const MasterCharacter& m) { return m.id == id; });
}

void LogNoMaster(int id) { engine::Log::Error("can not find MasterCharacter id is'" + std::to_string(id) + "' ..."); }

// What stories reach of the characters, for as long as the manager lives.
class StoryCharas : public IStoryCharacters {
public:
    explicit StoryCharas(CharaManager* m) : manager_(m) {}
    void HideChara(int option) override {
        if (CharaManager* m = manager_.get()) m->HideChara(option);
    }
    void ShowChara() override {
        if (CharaManager* m = manager_.get()) m->ShowChara();
    }
    void SetPlayerCharasPos(Vector3 pos) override {
        CharaManager* m = manager_.get();
        if (!m) return;
        for (auto& p : m->Player)
            if (PlayerController* pc = p.get())
                if (Character* c = pc->GetCharacter()) c->SetPos(pos);
    }

private:
    // A story can hold this object longer than the manager exists, so each call asks the reference
    // first and does nothing once it is empty.
    engine::Ref<CharaManager> manager_;
};

}  // namespace

std::string CharaManager::CatTemplateName(int masterID, int costumeID) {
    // Zero and negative costume ids both mean no costume and leave the suffix out.
    if (costumeID < 1) return "cat_" + std::to_string(masterID);
    char buf[48];
    // The number is padded to three digits but not cut to them: costume 12 gives _012 and costume
    // 1234 gives _1234. Two ints of full length with the fixed parts stay below 30 characters, so
    // the buffer cannot truncate the name.
    std::snprintf(buf, sizeof buf, "cat_%d_%03d", masterID, costumeID);
    return buf;
}

std::shared_ptr<engine::Prefab> CharaManager::TemplateOfEffect(const std::string& name) {
    auto builtIn = engine::Resources::Load<engine::Prefab>(std::string(EffectPath) + name);
    DataManager* dm = DM();
    // Instance() is reached only when a loader already exists; without one the built-in prefab is
    // the answer.
    AssetLoader* loader = AssetLoader::IsExistNoCreate() ? AssetLoader::Instance() : nullptr;
    if (!dm || !dm->UseAssetBundle() || !loader) return builtIn;
    // With bundles the pool hands out copies of what the loader keeps under "effect/" and
    // the name: the effect bundle's template, else (a bundle set without it) our own.
    const std::string key = std::string(EffectManager::EFFECT_FOLDER) + "/" + name;
    auto fromBundle = loader->GetImmediateSec<engine::Prefab>(AssetLoader::Type::MapResources, key, name,
                                                              EffectManager::EFFECT_FOLDER, true);
    if (fromBundle) return fromBundle;
    if (builtIn) loader->cache[AssetLoader::Type::MapResources][key] = builtIn;
    return builtIn;
}

void CharaManager::AddEffectTemplates() {
    EffectManager* fx = EffectManager::Instance.get();
    if (!fx) return;
    for (EffectManager::Name name : {EffectManager::Name::Map3DMood, EffectManager::Name::WaterSpray,
                                     EffectManager::Name::PlayerSingEffect}) {
        // A row counts only if it has a prefab. An entry with the right name but an empty Prefab
        // does not keep ours from being added after it.
        if (std::any_of(fx->EffectPrefabs.begin(), fx->EffectPrefabs.end(),
                        [name](const EffectPrefabData& r) { return r.Name == name && r.Prefab; }))
            continue;
        const std::string text = EffectManager::NameText(name);
        auto prefab = TemplateOfEffect(text);
        if (!prefab) continue;
        EffectPrefabData row;
        row.Name = name;
        row.Prefab = prefab;
        // Both times stay at -1 when the template has no EffectBase component, or has one without
        // these fields.
        row.LiveTime = -1;
        row.CallbackTime = -1;
        // The template's EffectBase carries its times.
        if (prefab->root.contains("components") && prefab->root["components"].is_array())
            for (const auto& c : prefab->root["components"])
                if (c.is_object() && c.value("type", "") == "EffectBase") {
                    row.LiveTime = c.value("liveTime", -1.0f);
                    row.CallbackTime = c.value("callbackTime", -1.0f);
                }
        fx->EffectPrefabs.push_back(std::move(row));
    }
}

void CharaManager::Init(MapControl::MapCameraController* camera, MapObjManager* objects) {
    // A run started with a seed places and moves its characters the same way every time.
    if (engine::Settings::Find("randomSeed"))
        Helper::SetRandomSeed(static_cast<std::uint32_t>(engine::Settings::GetInt("randomSeed", 0)));
    Player.clear();
    AddEffectTemplates();
    InitCharaData();
    // Both must be set before LoadChara: AreaCenter reads mapObjManager to place everyone, each
    // character is handed it, and LoadPlayerChara moves the camera.
    cameraController = camera;
    mapObjManager = objects;
    AllChara.clear();
    // Where the characters may walk, before anyone is placed.
    if (!walkArea) {
        engine::GameObject* go = engine::GameObject::Create("IslandWalkArea");
        go->transform()->SetParent(transform(), false);
        walkArea = go->AddComponent<IslandWalkArea>();
    }
    walkArea->Build(objects);
    LoadChara();
    EventManager* events = EventManager::Instance();
    if (!events) return;
    // Removing first means that a repeated Init does not register the listener twice, and that an
    // Init during a tutorial leaves none behind.
    events->RemoveListener(this, &CharaManager::OnDataUpdate);
    DataManager* dm = DM();
    // During the first tutorials the island keeps the cats it started with.
    if (dm && dm->IsFirstTutorial() == KindTutorial::None) events->AddListener(this, &CharaManager::OnDataUpdate);
}

void CharaManager::InitCharaData() {
    using DV = BaseActionData::DataValue;
    charaActionData = std::make_shared<CharaActionData>();
    CharaActionData& p = *charaActionData;
    p.Idle_time = DV(4, 5);
    p.Move_speed = DV(0.4f, 0.55f);
    p.Nap_time = p.Sit_time = p.Sing_time = p.Reading_time = DV(4, 5);
    p.StandUp_AniTime = 0.9f;
    p.WakeUp_AniTime = 1.4f;
    p.Angular_speed = 1900;
    catActionDatas.clear();
    DataManager* dm = DM();
    // Leaving here keeps catActionDatas empty, and GetCatActionData then returns null. The player
    // timings above are already filled in.
    if (!dm || !dm->IsListExist<MasterCharacter>()) return;
    const auto rows = dm->GetDataList<MasterCharacter>();
    for (const auto& row : *rows) {
        if (!row) continue;
        auto d = std::make_shared<CatActionData>(row->id);
        const bool kitten = row->MotionType() == Motion3DType::Kitty;
        d->Idle_time = DV(4, 5);
        d->Move_speed = kitten ? DV(0.3f, 0.3f) : DV(0.4f, 0.6f);
        d->Sit_time = d->Sleep_time = d->Eate_time = d->Move_time = DV(4, 5);
        d->StandUp_AniTime = 1;
        d->WakeUp_AniTime = 1;
        d->Angular_speed = kitten ? 4000 : 1900;
        catActionDatas.push_back(std::move(d));
    }
}

// Without map objects or a current area this is the world origin, so characters are still placed,
// scattered around zero.
Vector3 CharaManager::AreaCenter() const {
    const MapObjManager* m = mapObjManager.get();
    const Area* a = m ? m->NowArea.get() : nullptr;
    return a ? a->Center() : Vector3(0);
}

void CharaManager::LoadChara() {
    DataManager* dm = DM();
    auto user = dm && dm->IsDataExist<UserInfo>() ? dm->GetData<UserInfo>() : nullptr;
    // The order matters. LoadMade adds the maid only when exactly one player is in the list, and
    // LoadCat connects a cat's taps to whoever is in Player at that moment, so cats come last. A
    // missing user record gives the girl.
    LoadPlayerChara(user && user->IsMale(), AreaCenter() + Helper::RandomXZ(radius), false);
    LoadMade();
    if (!dm || !dm->IsListExist<CharacterList>()) return;
    const auto cats = dm->GetDataList<CharacterList>();
    for (const auto& rec : *cats) {
        if (!rec) continue;
        auto mc = MasterRow(rec->master_id);
        if (!mc) {
            LogNoMaster(rec->master_id);
            continue;
        }
        if (rec->CatStatus() == CatStatus::Near) LoadCat(mc, AreaCenter() + Helper::RandomXZ(radius), rec->costume_id);
    }
}

void CharaManager::LoadMade() {
    DataManager* dm = DM();
    if (!dm || !dm->IsDataExist<UserInfo>() || !dm->Config()) return;
    auto user = dm->GetData<UserInfo>();
    if (!user || user->task_id < dm->Config()->MAID_APEAER_TASK_ID) return;
    // Dead references are swept out first so that the size counts living players. One means the
    // avatar is alone; zero means there is no avatar, and two means the maid is already here. This
    // is what lets CheckCatStatus call the method after every cat list.
    std::erase_if(Player, [](const engine::Ref<PlayerController>& p) { return !p; });
    if (Player.size() != 1) return;
    LoadPlayerChara(false, AreaCenter() + Helper::RandomXZ(radius), true);
}

engine::GameObject* CharaManager::LoadTemplate(const std::string& name) const {
    DataManager* dm = DM();
    std::string path = std::string(PrefabPath) + name;
    // PrefabPath ends in a backslash; turned round, cat_3 is looked up as map_charas/cat_3.
    std::replace(path.begin(), path.end(), '\\', '/');
    engine::GameObject* go = nullptr;
    // With bundles on, a failed load does not go on to the resource files but returns null. The
    // caller decides what follows: LoadCat turns to the fallback model, LoadPlayerChara logs and
    // gives up.
    if (dm && dm->UseAssetBundle()) {
        const std::string asset = "assets/resources/map_charas/" + name + ".prefab";
        if (AssetLoader* loader = AssetLoader::Instance())
            go = loader->GetImmediate<engine::GameObject>(AssetLoader::Type::Model3d, name, asset,
                                                         asset + AssetLoader::AssetExtensionAndTag, false);
        if (go) go->transform()->SetParent(transform(), false);
    } else if (engine::Resources::FindFile(path, {".prefab"})) {
        if (ResourcesLoader* loader = ResourcesLoader::Instance())
            go = loader->LoadGameObject(path, transform(), ResourcesLoader::Type::MapResources);
    }
    if (!go) return nullptr;
    go->transform()->SetLocalPosition(Vector3(0));
    go->SetActive(true);
    return go;
}

void CharaManager::LoadPlayerChara(bool isMale, Vector3 pos, bool isMaid) {
    // The maid flag wins over the sex, so isMale has no effect for her.
    const std::string name = isMaid ? "character_maid" : isMale ? "player_boy" : "player_girl";
    engine::GameObject* go = LoadTemplate(name);
    Character* c = go ? go->GetComponent<Character>() : nullptr;
    if (!c) {
        engine::Log::Error("CharaManager -> LoadPlayerChara() error not exist chara name is'" + name + "'");
        if (go) Destroy(go);
        return;
    }
    auto* pc = go->AddComponent<PlayerController>();
    Player.emplace_back(pc);
    if (isMaid) pc->IsClickOn(false);
    c->AData = charaActionData;
    c->MapObjMgr = mapObjManager;
    c->MasterData = nullptr;
    go->AddComponent<EmptyMood>();
    AllChara.emplace_back(c);
    // Player types have no master row, so -1 goes where LoadCat passes the master id.
    c->Init(-1, pos, true);
    // Comes after the character's own Init, because the controller takes the Character from the
    // same object and then creates its action machine on top of it.
    pc->Init();
    if (MapControl::MapCameraController* cam = cameraController.get()) cam->SetCameraPos(pos.x, pos.y, pos.z);
}

void CharaManager::LoadCat(std::shared_ptr<MasterCharacter> mc, Vector3 pos, int costume_id) {
    if (!mc) return;
    const std::string name = CatTemplateName(mc->id, costume_id);
    engine::GameObject* go = LoadTemplate(name);
    if (!go) {
        engine::Log::Info("CharaManager -> LoadCat() error not exist cat name is'" + name +
                          "' ... use cat 'cat_A' model instead");
        // Only the model is replaced. The costume id, mood, timings and kind of controller below
        // still come from the cat that was asked for.
        if (auto prefab = engine::Resources::Load<engine::Prefab>(std::string("map_charas/") + FallbackCat)) {
            go = engine::Instantiate(prefab, transform(), false);
            if (go) {
                go->transform()->SetLocalPosition(Vector3(0));
                go->SetActive(true);
            }
        }
    }
    Character* c = go ? go->GetComponent<Character>() : nullptr;
    if (!c) {
        engine::Log::Error("CharaManager -> LoadCat() error not exist cat name is'" + std::string(FallbackCat) + "'");
        if (go) Destroy(go);
        return;
    }
    go->AddComponent<Costume3DParameter>()->Init(mc, costume_id);
    go->AddComponent<CatMood>()->Init(mc->id);
    CharaControllerBase* controller = nullptr;
    // Points at the tap list of whichever controller the switch adds, so that the players are
    // connected in one place for cats and kittens alike.
    std::vector<std::function<void(ICatMoveTo*)>>* taps = nullptr;
    switch (mc->MotionType()) {
        case Motion3DType::Kitty: {
            auto* k = go->AddComponent<KittyController>();
            controller = k;
            taps = &k->OnPlayerClick;
            break;
        }
        case Motion3DType::Cat: {
            auto* k = go->AddComponent<CatController>();
            controller = k;
            taps = &k->OnPlayerClick;
            break;
        }
        default:
            engine::Log::Info("motionType: not use type" + std::to_string(mc->motion_type));
            go->SetActive(false);
            return;
    }
    for (auto& p : Player) {
        // Captured by value as a reference that can go empty: the callback lives on after this
        // loop and may outlive the player, and a tap then does nothing.
        engine::Ref<PlayerController> player = p;
        taps->push_back([player](ICatMoveTo* cat) {
            if (PlayerController* pc = player.get()) pc->OnClickCat(cat);
        });
    }
    c->AData = GetCatActionData(mc->id);
    c->MapObjMgr = mapObjManager;
    c->MasterData = mc;
    AllChara.emplace_back(c);
    c->Init(mc->id, pos, false);
    controller->Init();
}

// An id without its own row gets the first cat's timings; null comes back only when there are no
// rows at all.
std::shared_ptr<CatActionData> CharaManager::GetCatActionData(int charaID) const {
    for (const auto& d : catActionDatas)
        if (d && d->CharaID == charaID) return d;
    return catActionDatas.empty() ? nullptr : catActionDatas.front();
}

void CharaManager::HideChara(int _opt) {
    if (_opt == 2) {
        for (auto& p : Player)
            if (PlayerController* pc = p.get())
                if (Character* c = pc->GetCharacter()) c->Hide();
        return;
    }
    // With 1 the second half of the test lets only cats through. For other values the first half
    // is already true, so everyone is hidden.
    for (auto& r : AllChara)
        if (Character* c = r.get(); c && (_opt != 1 || !c->IsPlayer)) c->Hide();
}

// Does not look at which option did the hiding: after HideChara(1) the player types get Show as
// well, though they were not hidden.
void CharaManager::ShowChara() {
    for (auto& r : AllChara)
        if (Character* c = r.get()) c->Show();
}

bool CharaManager::IsInMap(int charaID) const {
    return std::any_of(AllChara.begin(), AllChara.end(), [charaID](const engine::Ref<Character>& r) {
        const Character* c = r.get();
        return c && c->CharaID == charaID;
    });
}

// Removal runs before loading, and a change of costume depends on that. If cat 3 goes from no
// costume to 12, the first pass deletes it and takes it out of AllChara; the second finds its
// record still Near but the cat not in the map, and loads cat_3_012. The maid and the mood badges
// follow, so that new arrivals get their badge refreshed too.
void CharaManager::CheckCatStatus() {
    engine::Log::Info("CheckCatStatus !!");
    DataManager* dm = DM();
    auto list = dm && dm->IsListExist<CharacterList>() ? dm->GetDataList<CharacterList>() : nullptr;
    auto record = [&list](int id) -> std::shared_ptr<CharacterList> {
        if (!list) return nullptr;
        for (const auto& r : *list)
            if (r && r->master_id == id) return r;
        return nullptr;
    };
    for (size_t i = 0; i < AllChara.size();) {
        Character* c = AllChara[i].get();
        if (!c) {
            AllChara.erase(AllChara.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        bool keep = true;
        if (!c->IsPlayer) {
            // A cat without a record stays, and so do all cats when the list itself is missing; it
            // takes a record that says otherwise to remove one.
            if (auto rec = record(c->CharaID)) {
                if (rec->CatStatus() == CatStatus::Near) {
                    const Costume3DParameter* costume = c->GetComponent<Costume3DParameter>();
                    keep = !(costume && costume->IsChange(rec->costume_id));
                } else {
                    engine::Log::Info("CheckCatStatus -- delete cat :" + rec->Name());
                    keep = false;
                }
            }
        }
        if (keep) {
            ++i;
            continue;
        }
        c->Delete();
        // The index does not advance after an erase, since the next character has moved into this
        // place.
        AllChara.erase(AllChara.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (list) {
        for (const auto& rec : *list) {
            // IsInMap is asked anew for each record and LoadCat adds to AllChara, so a cat loaded
            // earlier in this loop is not loaded again for a second record with the same id.
            if (!rec || rec->CatStatus() != CatStatus::Near || IsInMap(rec->master_id)) continue;
            auto mc = MasterRow(rec->master_id);
            if (!mc) {
                LogNoMaster(rec->master_id);
                continue;
            }
            LoadCat(mc, AreaCenter() + Helper::RandomXZ(1.5f), rec->costume_id);
            engine::Log::Info("CheckCatStatus -- load cat :" + mc->name);
        }
    }
    LoadMade();
    for (auto& r : AllChara)
        if (Character* c = r.get())
            if (IMoodChange* mood = c->GetComponent<IMoodChange>()) mood->ChangeMood();
}

void CharaManager::OnDataUpdate(const DataUpdateEventArgs& e) {
    if (e.Api == ApiDefine::character_list) CheckCatStatus();
}

// Each pass carries the largest remaining z to the end, so the next can stop one place sooner. For
// 3, 1, 2 the first pass gives 1, 2, 3, and the second makes no swap and ends the sort. Equal
// depths keep their order, so characters side by side do not trade layers. An empty reference is
// not swapped and would split the list, which is why UpdateCharaYOffset sweeps first.
void CharaManager::BubbleSort(std::vector<engine::Ref<Character>>& list) {
    const size_t n = list.size();
    for (size_t pass = 0; pass + 1 < n; ++pass) {
        bool swapped = false;
        for (size_t j = 0; j + 1 < n - pass; ++j) {
            const Character* a = list[j].get();
            const Character* b = list[j + 1].get();
            if (a && b && a->Position().z > b->Position().z) {
                std::swap(list[j], list[j + 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

void CharaManager::UpdateCharaYOffset() {
    std::erase_if(AllChara, [](const engine::Ref<Character>& r) { return !r; });
    BubbleSort(AllChara);
    // The layer follows the rank and not the distance: with an offset of 0.5, three characters get
    // 0, -0.5 and -1 however far apart they stand. The sweep above allows the use without a null
    // test.
    for (size_t i = 0; i < AllChara.size(); ++i) AllChara[i]->UpdateLayer(-charaYOffset * static_cast<float>(i));
}

void CharaManager::Update() {
    if (walkArea) walkArea->Refresh(mapObjManager.get());
    // The test comes before the count. With an interval of 5, six frames take the counter from 0
    // to 6 and the seventh sorts and resets it, so the sort runs once in seven frames.
    if (nowInterval > charaYOffset_UpdateInterval) {
        nowInterval = 0;
        UpdateCharaYOffset();
    } else {
        ++nowInterval;
    }
}

void CharaManager::Forget(const Character* c) {
    std::erase_if(AllChara, [c](const engine::Ref<Character>& r) { return !r || r.get() == c; });
}

void CharaManager::OnDestroy() {
    if (EventManager* events = EventManager::Instance()) events->RemoveListener(this, &CharaManager::OnDataUpdate);
    // The characters may be going down together with the manager; one that is already marked for
    // destruction, itself or through its object, must not be deleted a second time.
    auto alive = [](Character* c) { return c && !c->IsPendingDestroy() && !c->gameObject()->IsPendingDestroy(); };
    for (auto& p : Player) {
        PlayerController* pc = p.get();
        Character* c = pc ? pc->GetCharacter() : nullptr;
        if (!alive(c)) continue;
        // A player's character is in AllChara as well; taking it out here keeps the loop below
        // from coming to it again.
        Forget(c);
        c->Delete();
    }
    Player.clear();
    for (auto& r : AllChara)
        if (Character* c = r.get(); alive(c)) c->Delete();
    AllChara.clear();
}

std::shared_ptr<IStoryCharacters> CharaManager::StoryCharacters() { return std::make_shared<StoryCharas>(this); }
