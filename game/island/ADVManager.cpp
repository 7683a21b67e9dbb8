/*
 * Plays story scenarios over the island and reports their end. PlayADV stores the callbacks and
 * the end parameters, darkens the screen and hands over to Play, which loads the story engine if
 * needed, clears the windows and starts the scenario. While rows are imported, a hook rewrites
 * character names to fit the player's costumes and the animation setting. The engine's end event
 * leads to OnADVOver, which restores the island, clears the story and calls the end callback.
 * PlayDirectly runs the same engine without the island steps.
 */
#include "game/island/ADVManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/vn/AdvEngine.h"
#include "engine/vn/AdvEngineStarter.h"
#include "engine/vn/ScenarioImporter.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/master/ADVCharaMaster.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/master/MasterCharacterEquipment.h"
#include "game/data/master/MasterStory.h"
#include "game/data/net/LocalData.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/AutoTimer.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/island/CharacterList.h"
#include "game/island/MapActionExecutor.h"
#include "game/island/StorySound.h"
#include "game/island/UtageCustomFile.h"
#include "game/island/dress/StoryCharaModel.h"
#include "game/meta/MapUIManager.h"

#include <cctype>
#include <charconv>

LUMORA_REGISTER(ADVManager);

namespace {

// Instance is asked for only when the manager already exists; every caller has to handle null.
DataManager* Data() { return DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr; }

bool StartsWith(const std::string& s, std::string_view p) { return s.rfind(p, 0) == 0; }

// what must not be empty: an empty text is found at every position and erases nothing, so the loop
// would never end.
void RemoveAll(std::string& s, std::string_view what) {
    size_t at = 0;
    while ((at = s.find(what, at)) != std::string::npos) s.erase(at, what.size());
}

// Null covers three cases alike: no data manager, no character list, or a cat the player does not
// own.
std::shared_ptr<CharacterList> OwnedCat(int masterId) {
    DataManager* dm = Data();
    if (!dm || !dm->IsListExist<CharacterList>()) return nullptr;
    return dm->GetDataFromList<CharacterList>([masterId](const CharacterList& c) { return c.master_id == masterId; });
}

// The main window of the island stays; its content is hidden while a story plays.
constexpr const char* MAIN_WINDOW = "MapMainWindow";

}  // namespace

void ADVManager::Init() {
    overPara = ADVOverParam{};
    overPara.IsFirstPlay = true;
    // The hook is installed on the importer, not on this object, so it holds a Ref and does
    // nothing once the manager is gone.
    engine::Ref<ADVManager> self(this);
    engine::vn::ScenarioImporter::SetRowHook([self](engine::vn::ScenarioRow& row) {
        if (self) self->CheckAdvCommand(row);
    });
    isFirstPlay = true;
    // Story cats are their animated models, dressed as the player dressed them.
    StoryCharaModel::Install();
}

engine::vn::AdvEngine* ADVManager::Engine() const { return advEngine ? advEngine->Engine() : nullptr; }

void ADVManager::StoryIDToStartPara(int storyID, std::string& storyName, int& category) {
    // Cleared first, so a failed lookup leaves an empty name and category 0; PlayADV treats an
    // empty name as a story without a scenario.
    storyName.clear();
    category = 0;
    DataManager* dm = Data();
    std::shared_ptr<MasterStory> row;
    if (dm && dm->IsListExist<MasterStory>())
        row = dm->GetDataFromList<MasterStory>([storyID](const MasterStory& s) { return s.id == storyID; });
    if (!row) {
        engine::Log::Error("story ID '" + std::to_string(storyID) + "' cann't find master data............");
        return;
    }
    // dm needs no check from here on, since a row can only have come from it.
    auto user = dm->IsDataExist<UserInfo>() ? dm->GetData<UserInfo>() : nullptr;
    // Only sex 1 selects the boy version; any other value, or missing user data, selects the girl
    // one. An episode_obj of "ep01" becomes "boy_ep01" or "girl_ep01".
    storyName = std::string(user && user->sex == 1 ? "boy_" : "girl_") + row->episode_obj;
    category = row->category;
}

// Empties the member before the caller runs the callback. That way an end is reported once, and a
// callback that starts another story can store its own end callback without it being wiped
// afterwards.
ADVManager::OnADVOverDel ADVManager::TakeOverCallback() {
    OnADVOverDel cb = std::move(onADVOver);
    onADVOver = nullptr;
    return cb;
}

void ADVManager::PlayADV(int storyID, const std::string& storyName, int category, OnADVCallDel call,
                         OnADVOverDel over, bool firstPlay) {
    LocalData::SetInterruptedStoryID(storyID);
    onADVCall = std::move(call);
    onADVOver = std::move(over);
    overPara.StoryId = storyID;
    overPara.Category = category;
    overPara.IsFirstPlay = firstPlay;
    isFirstPlay = firstPlay;
    islandPlay_ = true;
    BaseUIManager* ui = BaseUIManager::Instance();
    if (storyName.empty()) {
        // No scenario (a story id without a master row): nothing plays. The end is reported
        // as not a first play, so the end step sends no story_finish for a story never seen.
        engine::Log::Error("ADVManager.PlayADV : story '" + std::to_string(storyID) + "' has no scenario, not played");
        overPara.IsFirstPlay = false;
        engine::Ref<ADVManager> self(this);
        auto report = [self] {
            if (!self) return;
            if (auto cb = self->TakeOverCallback()) cb(self->overPara);
        };
        // If the screen is already dark it has to be brought back, and the report waits for that;
        // otherwise it runs at once.
        if (ui && ui->IsBack()) ui->FadeOut(report);
        else report();
        return;
    }
    // A dark screen, or no UI manager to darken it, lets the story start right away; otherwise
    // Play waits for the fade.
    if (!ui || ui->IsBack()) {
        Play(storyName);
        return;
    }
    engine::Ref<ADVManager> self(this);
    // storyName is captured by copy because the caller's string may be gone when the fade
    // finishes.
    ui->FadeIn([self, storyName] {
        if (self) self->Play(storyName);
    });
}

void ADVManager::PlayDirectly(const std::string& storyName, OnADVCallDel call, OnADVOverDel over) {
    onADVCall = std::move(call);
    onADVOver = std::move(over);
    // Resets the end parameters so those of an earlier island story are not reported for this one.
    overPara = ADVOverParam{};
    // Makes OnADVOver report directly, without fading, touching the island or calling ClearAll.
    // The loaded engine can therefore be reused by the next play.
    islandPlay_ = false;
    if (!utageObj || !advEngine) LoadAdvEngine();
    if (!advEngine) return;
    advEngine->scenarioName = storyName;
    engine::Ref<ADVManager> self(this);
    advEngine->StartEngine([self] {
        if (self) self->SetVolumes();
    });
}

void ADVManager::Play(const std::string& storyName) {
    if (!utageObj || !advEngine) LoadAdvEngine();
    DataManager* dm = Data();
    if (!dm || dm->ServerType != ServerType::HonbanServer)
        engine::Log::Info(">>>>>>>>>Play ADV : " + storyName + "\n");
    if (Connections::LogAnalyticsEvent) Connections::LogAnalyticsEvent("start_story");
    if (charaManager) charaManager->HideChara(0);
    if (MapUIManager* ui = MapUIManager::Instance()) {
        for (WindowBase* w : ui->NowOpenWindows()) {
            // The main window is only hidden, so the end step can show it again; the other windows
            // are removed and destroyed and do not return.
            if (w->WindowName() == MAIN_WINDOW) {
                w->Hide(true);
                continue;
            }
            ui->RemoveWindow(w);
            engine::Object::Destroy(w->gameObject());
        }
    }
    if (!advEngine) {
        engine::Log::Error("ADVManager : the story engine could not be loaded");
        // Runs the normal end step, so the island comes back and the caller still gets its
        // callback.
        OnADVOver();
        return;
    }
    advEngine->scenarioName = storyName;
    engine::Ref<ADVManager> self(this);
    // Copied now, because overPara may belong to another story when the start callback runs.
    const int storyId = overPara.StoryId;
    advEngine->StartEngine([self, storyId] {
        if (!self) return;
        self->SetParameters();
        self->SetVolumes();
        const bool android = engine::Application::platform() == engine::RuntimePlatform::Android;
        // Story 0 on Android keeps the screen dark for 2 seconds after the start; story 0
        // elsewhere and all other stories get 0.7.
        const float delay = storyId == 0 && android ? 2.0f : 0.7f;
        AutoTimer::Instance()->AddDelay(delay, [] {
            if (BaseUIManager* ui = BaseUIManager::Instance()) ui->FadeOut();
        });
    });
}

void ADVManager::LoadAdvEngine() {
    // Read once per load, so a changed setting has no effect while a loaded engine is reused.
    isAniOffMode = LocalData::IsAniOffMode();
    isPlay = true;
    // The story's template is one of the application's own UI templates, which bundle
    // sets do not carry.
    engine::GameObject* root = nullptr;
    DataManager* data = Data();
    std::string key = ROOT_PATH;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The path is looked up in lower case. Only when bundles are in use and do not list it does
    // the template come through GetGameObjectNotSetPos; otherwise the normal loader takes it.
    if (data && data->UseAssetBundle() && !AssetLoader::Instance()->nameDic.count(key))
        root = ResourcesLoader::Instance()->GetGameObjectNotSetPos(ROOT_PATH, transform());
    else
        root = ResourcesLoader::Instance()->LoadGameObjectNotChangePos(ROOT_PATH, transform(), AssetLoader::Type::MapResources);
    // Stored before the checks below, so a template that lacks its engine or starter can still be
    // destroyed by ClearAll.
    utageObj = root;
    advEngine.Reset();
    if (!root) {
        engine::Log::Error(std::string("ADVManager : can't load ") + ROOT_PATH);
        return;
    }
    engine::vn::AdvEngine* eng = root->GetComponent<engine::vn::AdvEngine>();
    if (DataManager* dm = Data(); dm && dm->UseAssetBundle() && eng) {
        // With asset bundles, the story's own file requests are served by UtageCustomFile.
        eng->FileManager.onFindAsset = [](engine::vn::AdvFileManager& m, const std::string& name,
                                          engine::vn::AdvFileType type) {
            return std::make_unique<UtageCustomFile>(m, name, type);
        };
    }
    if (engine::Transform* t = root->transform()->Find(STARTER_NAME))
        advEngine = t->GetComponent<engine::vn::AdvEngineStarter>();
    if (!eng || !advEngine) {
        engine::Log::Error("ADVManager : the story template has no engine or starter");
        return;
    }
    engine::Ref<ADVManager> self(this);
    eng->CustomMessages.Register(MESSAGE_TARGET, MESSAGE_OPERATION, [self](const auto& command) {
        if (self) self->ReceiveCustomMessage(command);
    });
    // The story brings its own music; the island's or the title's stops under it and the
    // island's comes back at the story's end.
    eng->onMusicStart = [] { StorySound::StopMusic(); };
    eng->onSound = &StorySound::LogSound;
    eng->AddScenarioEndListener([self] {
        if (self) self->OnADVOver();
    });
}

void ADVManager::SetParameters() const {
    engine::vn::AdvEngine* eng = Engine();
    DataManager* dm = Data();
    if (!eng || !dm) return;
    if (auto masters = dm->IsListExist<MasterCharacter>() ? dm->GetDataList<MasterCharacter>() : nullptr) {
        for (auto& m : *masters) {
            if (!m) continue;
            auto owned = OwnedCat(m->id);
            // The player's own name for a cat wins over the master name. Id 7 fills the parameter
            // "cat007_name".
            eng->Param.SetParameterString(engine::text::Format("cat{0:D3}_name", m->id), owned ? owned->Name() : m->name);
        }
    }
    // The hero's name is set on local data too, so offline stories read the same.
    if (auto user = dm->IsDataExist<UserInfo>() ? dm->GetData<UserInfo>() : nullptr)
        eng->Param.SetParameterString(user->sex == 1 ? "boy_name" : "girl_name", user->user_name);
}

void ADVManager::SetVolumes() const {
    engine::vn::AdvEngine* eng = Engine();
    if (!eng) return;
    const float music = StorySound::MusicVolume();
    const float effects = StorySound::EffectVolume();
    // The engine has four channels but the game two settings: ambience follows the music volume,
    // and voice follows the effects volume.
    eng->SoundVolumes.bgm = music;
    eng->SoundVolumes.ambience = music;
    eng->SoundVolumes.voice = effects;
    eng->SoundVolumes.se = effects;
}

void ADVManager::ReceiveCustomMessage(const std::shared_ptr<engine::vn::AdvCustomMessageCommand>& command) {
    if (!command) return;
    // The wait is set before the callback runs, so a release made inside it is not overwritten.
    // Without a callback the wait is dropped again, or the story would stand still at this
    // command.
    command->SetWait(true);
    ADVParam para = ADVParam::ToADVParam(command, Engine(), isFirstPlay);
    if (onADVCall) onADVCall(para);
    else command->SetWait(false);
}

void ADVManager::OnADVOver() {
    if (!onADVOver) return;  // reported already
    MapUIManager* ui = MapUIManager::Instance();
    // Stories from PlayDirectly, or an end without the map UI, have no island to restore and
    // report at once.
    if (!ui || !islandPlay_) {
        if (auto cb = TakeOverCallback()) cb(overPara);
        return;
    }
    engine::Ref<ADVManager> self(this);
    ui->FadeIn([self] {
        if (!self) return;
        // The story's pictures and its skip button went dark with the island; the fade back
        // shows the island alone, not what is left of the story until it is cleared.
        if (engine::GameObject* root = self->utageObj.get()) root->SetActive(false);
        // Fetched again because the fade took time and the manager seen before it may no longer
        // exist.
        MapUIManager* ui = MapUIManager::Instance();
        if (ui)
            for (WindowBase* w : ui->NowOpenWindows())
                if (w->WindowName() == MAIN_WINDOW) w->Hide(false);
        if (self->charaManager) self->charaManager->ShowChara();
        if (MapActionExecutor::TeleportCameraWhenADVOver && self->cameraController)
            self->cameraController->SetCameraPos(*MapActionExecutor::TeleportCameraWhenADVOver);
        // Cleared even when no camera was moved, so an old target can't shift the view after a
        // later story.
        MapActionExecutor::TeleportCameraWhenADVOver.reset();
        auto done = [self] {
            if (!self) return;
            OnADVOverDel cb = self->TakeOverCallback();
            // The root goes first: the callback may start the next story with a new one.
            self->ClearAll();
            if (cb) cb(self->overPara);
        };
        if (ui) ui->FadeOut(done);
        else done();
    });
}

void ADVManager::ClearAll() {
    // Without a story root there is nothing to release, so a repeated call does nothing.
    if (!utageObj) return;
    // The starter lives inside the root, so its reference is dropped before the root is destroyed.
    advEngine.Reset();
    engine::Object::Destroy(utageObj.get());
    utageObj.Reset();
    isPlay = false;
    // The loader is asked for only if it exists, so clearing never brings one into being.
    if (AssetLoader::IsExistNoCreate()) AssetLoader::Instance()->ClearResources(AssetLoader::Type::ADVResources);
}

// --- the row hook ------------------------------------------------------------------------

void ADVManager::CheckAdvCommand(engine::vn::ScenarioRow& row) const {
    // The order matters. A cat 7 in costume object 2 goes from "cat007" to "cat007_02", and then
    // to "cat007_02_pic" with animations off. Run the other way round, the costume step would
    // rewrite the cell and lose the suffix.
    CharaCostume_CheckAdvCommand(row);
    AniOffMode_CheckAdvCommand(row);
}

void ADVManager::CharaCostume_CheckAdvCommand(engine::vn::ScenarioRow& row) {
    DataManager* dm = Data();
    // With local data or no character list, the name written in the scenario stays as it is.
    if (!dm || dm->IsUseLocalData() || !dm->IsListExist<CharacterList>()) return;
    const std::string cell = row.Cell(1);
    if (cell.empty()) return;
    const int id = GetCatIDFromAdvName(cell);
    // Covers both failure values of GetCatIDFromAdvName, -1 and 0.
    if (id < 1) return;
    auto cat = OwnedCat(id);
    if (!cat) return;
    std::shared_ptr<MasterCharacterEquipment> equip;
    if (dm->IsListExist<MasterCharacterEquipment>()) {
        const int costume = cat->costume_id;
        equip = dm->GetDataFromList<MasterCharacterEquipment>(
            [costume](const MasterCharacterEquipment& e) { return e.id == costume; });
    }
    // The cell is rebuilt from the id, so a costume written in the scenario is replaced by the
    // player's. An unknown costume or an obj_id of 0 gives the plain "cat007".
    if (equip && equip->obj_id != 0) row.SetCell(1, engine::text::Format("cat{0:D3}_{1:D2}", id, equip->obj_id));
    else row.SetCell(1, engine::text::Format("cat{0:D3}", id));
}

void ADVManager::AniOffMode_CheckAdvCommand(engine::vn::ScenarioRow& row) const {
    std::string cell = row.Cell(1);
    if (isAniOffMode) {
        // IsCharaName rejects names that already contain "_pic", so the suffix is not added twice.
        if (!cell.empty() && IsCharaName(cell)) row.SetCell(1, cell + "_pic");
    } else if (cell.find("_pic") != std::string::npos) {
        RemoveAll(cell, "_pic");
        row.SetCell(1, cell);
    }
}

bool ADVManager::IsCharaName(const std::string& str) {
    if (str.find("_pic") != std::string::npos) return false;
    // At least one character must follow "cat"; the bare word does not pass this test.
    if (str.size() >= 4 && StartsWith(str, "cat")) return true;
    if (ADVCharaMaster::IsChara(str)) return true;
    for (const char* k : {"boy", "girl", "boyblack", "girlblack", "crocodile", "crocodile_human"})
        if (str == k) return true;
    // Here too the prefix alone is not enough: "kitty" fails the length test and "kitty2" passes.
    if (str.size() > 5 && (StartsWith(str, "kitty") || StartsWith(str, "lulla"))) return true;
    return str == "quillo" || str == "maid";
}

// Reads the number from names such as "cat012_03_pic": the removals leave "012_03", the split
// gives "012" and "03", and the result is 12. A name that does not start with "cat" or has more
// than two parts gives -1, and an unreadable number gives 0.
int ADVManager::GetCatIDFromAdvName(const std::string& charaName) {
    if (!StartsWith(charaName, "cat")) return -1;
    std::string rest = charaName;
    RemoveAll(rest, "cat");
    RemoveAll(rest, "_pic");
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t us = rest.find('_', start);
        // Empty parts are kept, so "cat012_" counts as two parts and still gives 12.
        parts.push_back(rest.substr(start, us == std::string::npos ? std::string::npos : us - start));
        if (us == std::string::npos) break;
        start = us + 1;
    }
    if (parts.size() > 2) return -1;
    int id = 0;
    const std::string& first = parts[0];
    auto [p, ec] = std::from_chars(first.data(), first.data() + first.size(), id);
    // The whole part has to be a number: "12a", an empty part or a value too large for int all
    // give 0.
    if (ec != std::errc() || p != first.data() + first.size()) return 0;
    return id;
}
