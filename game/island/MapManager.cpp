/*
 * Brings the island up in one coroutine and then passes control to the window manager's opening
 * chain. StartRoutine prepares windows, sound and effects, waits for the data store, handles a
 * return from a puzzle, sets up map objects and then characters, and wires the stories. After that
 * isInit lets Update step the camera and clock, and OnMapInitOver chooses where the chain begins.
 * Callbacks that need this object hold a Ref and test it when they run, because an answer or a
 * closing window can come after the scene has ended. Story calls are passed on to the MapStoryFlow
 * on the same object.
 */
#include "game/island/MapManager.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/text/DateTime.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/net/LocalData.h"
#include "game/data/net/ServerTime.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/scenes/LoadingManager.h"
#include "game/framework/util/GlobalSettings.h"
#include "game/island/ADVManager.h"
#include "game/island/CharaManager.h"
#include "game/island/MapCameraController.h"
#include "game/island/MapObjManager.h"
#include "game/island/MapStoryCamera.h"
#include "game/island/MapStoryCharacters.h"
#include "game/island/MapStoryFlow.h"
#include "game/island/MapStoryMapObjects.h"
#include "game/island/MapTimeManager.h"
#include "game/island/RequestFollowUp.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "game/services/ToWebViewWindowPara.h"
#include "game/services/WebViewWindow.h"

LUMORA_REGISTER(MapManager);

namespace {

DataManager* DM() { return DataManager::Instance(); }
bool IsLocal() { return DM() && DM()->IsUseLocalData(); }

}  // namespace

MapUIManager* MapManager::UI() const { return MapUIManager::Instance(); }

// --- rules -----------------------------------------------------------------------------------

MapManager::MethodsOnMap MapManager::ChainStartWithoutPuzzle() {
    // A first tutorial still under way outranks a return from a puzzle.
    if (DM() && DM()->IsFirstTutorial() != KindTutorial::None) return MethodsOnMap::Tutorial;
    auto back = DM() ? DM()->PuzzleToMapData : nullptr;
    // OnDestroy clears the flag but keeps the result, so a result left from an earlier visit
    // counts as a plain start and leads to News.
    if (!back || !back->IsBackFromPuzzle) return MethodsOnMap::News;
    return MethodsOnMap::Story;
}

int MapManager::BombTutorialFor(int lastStageID) {
    switch (lastStageID) {
        case 6: return static_cast<int>(KindTutorial::UseColorBomb);
        case 7: return static_cast<int>(KindTutorial::UseLineBomb);
        case 8: return static_cast<int>(KindTutorial::UseSkillGaugeMax);
        // 0 tells OnBackFromPuzzle that there is nothing to report. Stage 7, for example, gives
        // UseLineBomb, while stage 9 ends up here.
        default: return 0;
    }
}

// --- start -----------------------------------------------------------------------------------

void MapManager::Start() { StartCoroutine(StartRoutine()); }

// The order matters: the camera controller is passed to the map objects, both are passed to the
// characters, and WireStories hands over all three, so each has to be found before the step that
// takes it. A DataManager must exist before the scene starts, as dm is used without a test.
engine::Routine MapManager::StartRoutine() {
    engine::Log::Info("app build date !! : " + engine::Application::companyName() + "\n");
    DataManager* dm = DM();
    dm->MapToPuzzleData = std::make_shared<MapToPuzzleData>();
    if (auto* cam = GetComponent<engine::Camera>()) cam->backgroundColor = bgColor;
    SceneSwitch::Instance()->Init();
    MapUIManager* ui = engine::FindObjectOfType<MapUIManager>();
    if (ui) {
        ui->Init();
        ui->Black();
        ui->ShowLoadingIcon(true, "");
    }
    // The scene's 2D character display comes from its template.
    engine::GameObject* live2d = engine::GameObject::Find(LIVE2D_DISPLAY);
    // A display already placed in the scene is kept. When the template cannot be loaded either,
    // the error is logged and the island opens without one.
    if (!live2d) {
        if (auto tpl = engine::Resources::Load<engine::Prefab>(LIVE2D_DISPLAY_PATH)) live2d = engine::Instantiate(*tpl);
        else engine::Log::Error(std::string("MapManager : no ") + LIVE2D_DISPLAY_PATH);
    }
    // The message finds Init by name, so this code needs no type for the display.
    if (live2d) live2d->SendMessage("Init");
    co_await engine::Resources::UnloadUnusedAssets();
    if (ui) co_await ui->PrepareWindowCache();
    co_await engine::WaitForSeconds(0.01f);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(BGM::Map, true);
    if (!dm->IsDataReady()) engine::Log::Info("wait user login ...\n");
    if (EffectManager* fx = engine::FindObjectOfType<EffectManager>()) {
        fx->Init();
        if (dm->UseAssetBundle()) co_await fx->PrepareCache_LoadFromAB_Map();
    }
    cameraController = GetComponent<MapControl::MapCameraController>();
    // Initialised before the data is ready, but the view does not react to input yet: Update
    // leaves the controller alone until isInit is set.
    if (cameraController) cameraController->Init(MapControl::CameraViewSize(GetComponent<engine::Camera>()));
    while (!dm->IsDataReady()) co_await engine::WaitForSeconds(0.05f);
    // Runs before the map objects and characters are set up, so whatever they read from the store
    // then is already the state after the puzzle.
    if (dm->PuzzleToMapData && dm->PuzzleToMapData->IsBackFromPuzzle) co_await OnBackFromPuzzle();
    mapObjManager = engine::FindObjectOfType<MapObjManager>();
    if (mapObjManager) mapObjManager->Init(cameraController.get());
    charaManager = engine::FindObjectOfType<CharaManager>();
    if (charaManager) {
        charaManager->Init(cameraController.get(), mapObjManager.get());
        // front() on an empty list is undefined, hence the test. The handler below keeps a Ref, so
        // a click after the player object is gone does nothing.
        if (mapObjManager && !charaManager->Player.empty()) {
            engine::Ref<PlayerController> player = charaManager->Player.front();
            mapObjManager->OnClickEvent.push_back([player](MapObj* m) {
                if (PlayerController* p = player.get()) p->OnClickMapObj(m);
            });
        }
    }
    if (auto* clock = GetComponent<MapTimeManager>()) clock->Init();
    if (ui) {
        ui->ShowLoadingIcon(false);
        ui->OpenMainWindow();
    }
    // Has to follow the lookups above, because it passes on the managers as they are at this
    // moment; any earlier and they would be handed over as null.
    WireStories();
    bool fading = true;
    while (fading) {
        // Without a window manager the first pass ends the loop, so a missing interface cannot
        // hold up the start.
        fading = ui && ui->IsInFade();
        co_await engine::WaitForSeconds(0.01f);
    }
    // From the next Update on, the camera and the clock are stepped, even while the opening story
    // or its report is still running.
    isInit = true;
    if (dm->IsTutorial(static_cast<int>(KindTutorial::Opening)) && LoadingManager::OpeningStorySeen) {
        // Seen during the download already: only the report is left.
        OnOpeningStoryOver();
    } else if (dm->IsTutorial(static_cast<int>(KindTutorial::Opening))) {
        engine::Ref<MapManager> self(this);
        PlayOpeningStroy([self] {
            if (MapManager* m = self.get()) m->OnOpeningStoryOver();
        });
    } else {
        OnMapInitOver();
    }
}

void MapManager::OnOpeningStoryOver() {
    if (IsLocal()) return;
    if (MapUIManager* ui = UI()) ui->ShowLoadingIcon(true, "");
    engine::Ref<MapManager> self(this);
    ReportTutorial(static_cast<int>(KindTutorial::Opening), [self] {
        MapManager* m = self.get();
        if (!m) return;
        if (MapUIManager* ui = m->UI()) ui->ShowLoadingIcon(false);
        m->OnMapInitOver();
    });
}

void MapManager::ReportTutorial(int tutorialID, NoParameterDel next) {
    // The request's callback does no more than set this flag; the coroutine started below turns it
    // into the call of next. The flag is shared because both outlive this method.
    auto answered = std::make_shared<bool>(false);
    Connections().RequestUserTutorialProgress(static_cast<KindTutorial>(tutorialID), [answered] { *answered = true; });
    StartCoroutine(RequestFollowUp::Then(answered, [tutorialID, next](bool ok) {
        if (!ok) engine::Log::Warning("tutorial progress " + std::to_string(tutorialID) + " failed; the island goes on");
        if (next) next();
    }));
}

// --- the return step -------------------------------------------------------------------------

engine::Routine MapManager::OnBackFromPuzzle() {
    DataManager* dm = DM();
    // Offline there is no server to re-read from and no progress to report.
    if (IsLocal()) co_return;
    // The two requests run in sequence, the second being sent from the answer to the first. The
    // loop below ends once the second has put the fresh user info into the store, so the code
    // after it works on new data.
    auto waiting = std::make_shared<bool>(true);
    Connections connections;
    connections.GetDataInMapFromPuzzle([waiting] {
        Connections().GetDataInMapFirst([waiting](std::shared_ptr<UserInfo> user, bool isError) {
            if (isError) return;
            DataManager::Instance()->UpdateData<UserInfo>(ApiDefine::user_info, user);
            *waiting = false;
        });
    });
    while (*waiting) co_await engine::WaitForSeconds(RequestFollowUp::POLL_SECONDS);
    // Holding a share of its own keeps the result alive across the waits below.
    std::shared_ptr<PuzzleToMapData> back = dm->PuzzleToMapData;
    if (back && back->LastStageCategory == PuzzleCategory::MainPuzzle && back->IsWin) {
        const int tutorial = BombTutorialFor(back->LastStageID);
        // Winning main stage 6, for example, reports UseColorBomb, provided IsTutorial still holds
        // for it. A lost stage, another category or a tutorial that is over sends nothing.
        if (tutorial != 0 && dm->IsTutorial(tutorial)) {
            auto reported = std::make_shared<bool>(false);
            auto done = std::make_shared<bool>(false);
            Connections().RequestUserTutorialProgress(static_cast<KindTutorial>(tutorial), [reported] { *reported = true; });
            // done is set whatever the outcome, so a failed report delays the island but does not
            // stop it.
            StartCoroutine(RequestFollowUp::Then(reported, [done](bool) { *done = true; }));
            while (!*done) co_await engine::WaitForSeconds(RequestFollowUp::POLL_SECONDS);
        }
    }
}

// --- the hand-off ----------------------------------------------------------------------------

void MapManager::CheckDayChange() {
    DataManager* dm = DM();
    // Without a server time there is no day to compare, and the stored day and count stay as they
    // are.
    if (!dm || !dm->IsDataExist<ServerTime>()) return;
    auto clock = dm->GetData<ServerTime>();
    if (!clock) return;
    const auto calendar = clock->NowDate().Calendar();
    const int today = DayKey(calendar.year, calendar.month, calendar.day);
    // Any difference counts as a new day, also a step backwards. Later starts on the same day
    // return here and keep the advertisement count.
    if (today == LocalData::ServerDateTimeDay()) return;
    LocalData::ResetPuzzleCountForAdvertisement(0);
    LocalData::SetServerDateTimeDay(today);
}

void MapManager::OnMapInitOver() {
    if (MapUIManager* ui = UI()) ui->FadeOut();
    CheckDayChange();
    // A test story takes the place of the whole opening chain, tutorials after a puzzle included.
    if (IsPlayTestADV) {
        PlayTestADV(TestADV_StoryID);
        return;
    }
    const MethodsOnMap start = ChainStartWithoutPuzzle();
    // Story stands for a return from a puzzle, which may have a level-up tutorial and a guide to
    // show first; Tutorial and News begin at once.
    if (start != MethodsOnMap::Story) {
        BeginChain(start);
        return;
    }
    ChainAfterPuzzle();
}

// Built back to front: guideRule is the last stage and ends in the chain step Story, directly or
// after the guide. The level-up tutorial, when due, takes guideRule as its follow-up, so the two
// are shown one after the other and not together.
void MapManager::ChainAfterPuzzle() {
    DataManager* dm = DM();
    std::shared_ptr<PuzzleToMapData> back = dm->PuzzleToMapData;
    // The road tests follow the play back onto the island by this line.
    if (back)
        engine::Log::Info("back from puzzle: stage " + std::to_string(back->LastStageID) + (back->IsWin ? " cleared" : " lost"));
    engine::Ref<MapManager> self(this);
    auto guideRule = [self, back] {
        MapManager* m = self.get();
        if (!m) return;
        DataManager* d = DataManager::Instance();
        // A win on main stage 9 shows the guide while OpenSuddenStage is still open. A loss there,
        // or a win on stage 8, goes straight to Story.
        if (back && back->LastStageCategory == PuzzleCategory::MainPuzzle && back->LastStageID == 9 && back->IsWin &&
            d->IsTutorial(static_cast<int>(KindTutorial::OpenSuddenStage))) {
            m->OpenGuideHowToPlay([self] {
                if (MapManager* mm = self.get()) mm->BeginChain(MethodsOnMap::Story);
            });
            return;
        }
        m->BeginChain(MethodsOnMap::Story);
    };
    std::shared_ptr<PuzzleFinish::Chara> chara = back && back->FinishData ? back->FinishData->chara : nullptr;
    // Going from lv 4 to lv_after 5 qualifies; equal values do not. Without a window manager to
    // show the tutorial, control falls through to guideRule below.
    if (chara && chara->lv != chara->lv_after && dm->IsTutorial(static_cast<int>(KindTutorial::LevelUp))) {
        if (MapUIManager* ui = UI()) {
            ui->OpenTutorial(KindTutorial::LevelUp, guideRule, true);
            return;
        }
    }
    guideRule();
}

// Leads through up to two windows, each switched by a flag in the config: first the
// OpenSuddenStage tutorial, then the how-to-play page. The first stage hands next on as its
// follow-up, and the second ends in callback, which is what carries the opening chain further.
void MapManager::OpenGuideHowToPlay(NoParameterDel callback) {
    engine::Ref<MapManager> self(this);
    auto next = [self, callback] {
        const ::Config* config = DataManager::Instance()->Config();
        // A missing config counts as a page switched off, and the callback runs at once.
        if (!config || config->FLAG_VIEW_HOW_TO_PLAY != 1) {
            if (callback) callback();
            return;
        }
        MapManager* m = self.get();
        MapUIManager* ui = m ? m->UI() : nullptr;
        auto para = std::make_shared<ToWebViewWindowPara>(engine::text::Localization::Get("初心者ガイド"),
                                                          GlobalSettings::GetStaticPageURL(WebViewKind::HowToPlay));
        // The open window now carries the callback. If it cannot be opened, the branch below calls
        // it instead, so the chain does not stop here.
        para->OnCloseAniEnd = callback;
        if (!ui || !ui->Open<WebViewWindow>(para)) {
            if (callback) callback();
        }
    };
    const ::Config* config = DM()->Config();
    if (config && config->FLAG_VIEW_SYSEM_GUIDE_GUERRILLA == 1) {
        if (MapUIManager* ui = UI()) ui->OpenTutorial(KindTutorial::OpenSuddenStage, next, true);
        return;
    }
    if (IsLocal()) return;
    // With the tutorial window switched off, the progress is reported from here, and next follows
    // the answer.
    ReportTutorial(static_cast<int>(KindTutorial::OpenSuddenStage), next);
}

void MapManager::BeginChain(MethodsOnMap step) {
    if (MapUIManager* ui = UI()) ui->MethodOnOpenMap(step);
}

// --- per frame and tear-down -----------------------------------------------------------------

void MapManager::Update() {
    // StartRoutine spreads over many frames, and Update is already called during them, when the
    // managers may not be set up yet.
    if (!isInit) return;
    if (cameraController) cameraController->MCCUpdate();
    if (MapTimeManager* clock = MapTimeManager::Instance.get()) clock->Update();
}

void MapManager::OnDestroy() {
    DataManager* dm = DataManager::Instance();
    // Uses up the return, so the same result does not start the after-puzzle steps a second time.
    if (dm && dm->PuzzleToMapData) dm->PuzzleToMapData->IsBackFromPuzzle = false;
    if (EffectManager* fx = EffectManager::Instance.get()) fx->ClearAll();
    ResourcesLoader::ClearAll();
    EventManager::Instance()->ClearAll();
    if (AssetLoader* loader = AssetLoader::Instance()) {
        loader->ClearResources(AssetLoader::Type::ADVResources);
        loader->ClearResources(AssetLoader::Type::MapResources);
        loader->ClearResources(AssetLoader::Type::Model3d);
    }
}

// --- stories ---------------------------------------------------------------------------------

void MapManager::PlayOpeningStroy(NoParameterDel onEnd) {
    // Stored before the story starts, because the handler given to the flow fetches it from this
    // field when the story ends.
    onOpeningStoryEnd = std::move(onEnd);
    MapStoryFlow* flow = Flow();
    if (!flow) {
        // No story player on this island: the opening counts as seen.
        NoParameterDel once = std::move(onOpeningStoryEnd);
        onOpeningStoryEnd = nullptr;
        if (once) once();
        return;
    }
    engine::Ref<MapManager> self(this);
    flow->onOpeningStoryEnd = [self] {
        MapManager* m = self.get();
        if (!m) return;
        // Taken out and cleared before the call: the callback may set a new handler, which
        // clearing afterwards would wipe out, and a second end signal finds nothing to run. The
        // explicit null is needed because a move alone does not promise an empty source.
        NoParameterDel once = std::move(m->onOpeningStoryEnd);
        m->onOpeningStoryEnd = nullptr;
        if (once) once();
    };
    flow->PlayADV(0);
}

MapStoryFlow* MapManager::Flow() {
    // Looked up on first use and then kept. While it is missing, each call searches again and logs
    // the error, so the story methods below can simply skip their work on null.
    if (!storyFlow) storyFlow = GetComponent<MapStoryFlow>();
    if (!storyFlow) engine::Log::Error("MapManager : no story flow on " + gameObject()->name);
    return storyFlow.get();
}

void MapManager::WireStories() {
    MapStoryFlow* flow = Flow();
    MapUIManager* ui = UI();
    // The adapters get plain pointers, null where the scene lacks the manager. The story player
    // and the flow share the same camera and character adapters, so both act on the same objects.
    auto camera = std::make_shared<MapStoryCamera>(cameraController.get());
    auto characters = std::make_shared<MapStoryCharacters>(charaManager.get());
    if (ui && ui->ADV) {
        ui->ADV->charaManager = characters;
        ui->ADV->cameraController = camera;
    }
    // Comes after the story player's wiring, which therefore takes place even without a flow.
    if (!flow) return;
    if (ui) flow->adv = ui->ADV;
    flow->cameraController = camera;
    flow->mapObjManager = std::make_shared<MapStoryMapObjects>(mapObjManager.get());
    flow->charaManager = characters;
    flow->beginChainAt = [](const std::string& step) {
        // Fetched anew when a story asks for a step, since the window manager present at wiring
        // time may be gone by then.
        MapUIManager* u = MapUIManager::Instance();
        if (!u) return;
        // Steps arrive by name, so every value from 0 up to and including Max is turned into its
        // name and compared. A name that matches none is logged and starts nothing.
        for (int i = 0; i <= static_cast<int>(MethodsOnMap::Max); ++i)
            if (MapUIManager::MethodName(static_cast<MethodsOnMap>(i)) == step) {
                u->MethodOnOpenMap(static_cast<MethodsOnMap>(i));
                return;
            }
        engine::Log::Error("MapManager : no chain step " + step);
    };
}

void MapManager::PlayADV(int storyID) {
    if (MapStoryFlow* flow = Flow()) flow->PlayADV(storyID);
}

void MapManager::ReplayADV(int storyID) {
    if (MapStoryFlow* flow = Flow()) flow->ReplayADV(storyID);
}

void MapManager::PlayTestADV(const std::string& storyName) {
    if (MapStoryFlow* flow = Flow()) flow->PlayTestADV(storyName);
}

void MapManager::GetStoryReward(const std::vector<std::shared_ptr<StoryFinishData>>& rewards, NoParameterDel callback) {
    if (MapStoryFlow* flow = Flow()) flow->GetStoryReward(rewards, std::move(callback));
    else if (callback) callback();
}

NoParameterDel MapManager::SetPlayCharaStory(int catID) {
    MapStoryFlow* flow = Flow();
    // The result is null without a flow, so test it before calling it.
    return flow ? flow->SetPlayCharaStory(catID) : nullptr;
}

void MapManager::GetPresentListFromServer() {
    if (MapStoryFlow* flow = Flow()) flow->GetPresentListFromServer();
}

void MapManager::ShowGoAdventure() {
    if (MapStoryFlow* flow = Flow()) flow->ShowGoAdventure();
}
