#include "game/island/MapManager.h"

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
#include "game/data/master/MasterStory.h"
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
#include "game/framework/util/GlobalSettings.h"
#include "game/island/CharaManager.h"
#include "game/island/MapCameraController.h"
#include "game/island/MapObjManager.h"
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
    if (DM() && DM()->IsFirstTutorial() != KindTutorial::None) return MethodsOnMap::Tutorial;
    auto back = DM() ? DM()->PuzzleToMapData : nullptr;
    if (!back || !back->IsBackFromPuzzle) return MethodsOnMap::News;
    return MethodsOnMap::Story;
}

int MapManager::BombTutorialFor(int lastStageID) {
    switch (lastStageID) {
        case 6: return static_cast<int>(KindTutorial::UseColorBomb);
        case 7: return static_cast<int>(KindTutorial::UseLineBomb);
        case 8: return static_cast<int>(KindTutorial::UseSkillGaugeMax);
        default: return 0;
    }
}

// --- start -----------------------------------------------------------------------------------

void MapManager::Start() { StartCoroutine(StartRoutine()); }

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
    // The 2D character display answers by name until its class is part of the island.
    if (engine::GameObject* live2d = engine::GameObject::Find("Live2DCharaManager")) live2d->SendMessage("Init");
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
    if (cameraController) cameraController->Init(MapControl::CameraViewSize(GetComponent<engine::Camera>()));
    // The built-in tables serve the built-in resources mode; the loading scene reads them
    // from their bundle only when bundles are in use.
    if (!dm->UseAssetBundle() && !dm->isLoadedMasterData) dm->LoadMasterData();
    while (!dm->IsDataReady()) co_await engine::WaitForSeconds(0.05f);
    if (dm->PuzzleToMapData && dm->PuzzleToMapData->IsBackFromPuzzle) co_await OnBackFromPuzzle();
    mapObjManager = engine::FindObjectOfType<MapObjManager>();
    if (mapObjManager) mapObjManager->Init(cameraController.get());
    charaManager = engine::FindObjectOfType<CharaManager>();
    if (charaManager) {
        charaManager->Init(cameraController.get(), mapObjManager.get());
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
        // The story player takes the character manager and the camera once it is part of
        // the island.
    }
    bool fading = true;
    while (fading) {
        fading = ui && ui->IsInFade();
        co_await engine::WaitForSeconds(0.01f);
    }
    isInit = true;
    if (dm->IsTutorial(static_cast<int>(KindTutorial::Opening))) {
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
    std::shared_ptr<PuzzleToMapData> back = dm->PuzzleToMapData;
    if (back && back->LastStageCategory == PuzzleCategory::MainPuzzle && back->IsWin) {
        const int tutorial = BombTutorialFor(back->LastStageID);
        if (tutorial != 0 && dm->IsTutorial(tutorial)) {
            auto reported = std::make_shared<bool>(false);
            auto done = std::make_shared<bool>(false);
            Connections().RequestUserTutorialProgress(static_cast<KindTutorial>(tutorial), [reported] { *reported = true; });
            StartCoroutine(RequestFollowUp::Then(reported, [done](bool) { *done = true; }));
            while (!*done) co_await engine::WaitForSeconds(RequestFollowUp::POLL_SECONDS);
        }
    }
}

// --- the hand-off ----------------------------------------------------------------------------

void MapManager::CheckDayChange() {
    DataManager* dm = DM();
    if (!dm || !dm->IsDataExist<ServerTime>()) return;
    auto clock = dm->GetData<ServerTime>();
    if (!clock) return;
    const auto calendar = clock->NowDate().Calendar();
    const int today = DayKey(calendar.year, calendar.month, calendar.day);
    if (today == LocalData::ServerDateTimeDay()) return;
    LocalData::ResetPuzzleCountForAdvertisement(0);
    LocalData::SetServerDateTimeDay(today);
}

void MapManager::OnMapInitOver() {
    if (MapUIManager* ui = UI()) ui->FadeOut();
    CheckDayChange();
    if (IsPlayTestADV) {
        PlayTestADV(TestADV_StoryID);
        return;
    }
    const MethodsOnMap start = ChainStartWithoutPuzzle();
    if (start != MethodsOnMap::Story) {
        BeginChain(start);
        return;
    }
    ChainAfterPuzzle();
}

void MapManager::ChainAfterPuzzle() {
    DataManager* dm = DM();
    std::shared_ptr<PuzzleToMapData> back = dm->PuzzleToMapData;
    engine::Ref<MapManager> self(this);
    auto guideRule = [self, back] {
        MapManager* m = self.get();
        if (!m) return;
        DataManager* d = DataManager::Instance();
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
    if (chara && chara->lv != chara->lv_after && dm->IsTutorial(static_cast<int>(KindTutorial::LevelUp))) {
        if (MapUIManager* ui = UI()) {
            ui->OpenTutorial(KindTutorial::LevelUp, guideRule, true);
            return;
        }
    }
    guideRule();
}

void MapManager::OpenGuideHowToPlay(NoParameterDel callback) {
    engine::Ref<MapManager> self(this);
    auto next = [self, callback] {
        const ::Config* config = DataManager::Instance()->Config();
        if (!config || config->FLAG_VIEW_HOW_TO_PLAY != 1) {
            if (callback) callback();
            return;
        }
        MapManager* m = self.get();
        MapUIManager* ui = m ? m->UI() : nullptr;
        auto para = std::make_shared<ToWebViewWindowPara>(engine::text::Localization::Get("初心者ガイド"),
                                                          GlobalSettings::GetStaticPageURL(WebViewKind::HowToPlay));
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
    ReportTutorial(static_cast<int>(KindTutorial::OpenSuddenStage), next);
}

void MapManager::BeginChain(MethodsOnMap step) {
    if (MapUIManager* ui = UI()) ui->MethodOnOpenMap(step);
}

// --- per frame and tear-down -----------------------------------------------------------------

void MapManager::Update() {
    if (!isInit) return;
    if (cameraController) cameraController->MCCUpdate();
    if (MapTimeManager* clock = MapTimeManager::Instance.get()) clock->Update();
}

void MapManager::OnDestroy() {
    DataManager* dm = DataManager::Instance();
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

std::shared_ptr<MasterStory> MapManager::StoryRow(int storyID) {
    DataManager* dm = DM();
    if (!dm || !dm->IsListExist<MasterStory>()) return nullptr;
    return dm->GetDataFromList<MasterStory>([storyID](const MasterStory& s) { return s.id == storyID; });
}

void MapManager::PlayOpeningStroy(NoParameterDel onEnd) {
    onOpeningStoryEnd = std::move(onEnd);
    PlayADV(0);
}

void MapManager::PlayADV(int storyID) { StartStory(storyID, true); }

void MapManager::ReplayADV(int storyID) { StartStory(storyID, false); }

void MapManager::PlayTestADV(const std::string& storyName) {
    engine::Log::Info("PlayTestADV >> " + storyName);
    OnADVOver(-1, -1, true);
}

void MapManager::StartStory(int storyID, bool isFirstPlay) {
    std::shared_ptr<MasterStory> row = StoryRow(storyID);
    std::string name;
    if (row) {
        std::shared_ptr<UserInfo> user = DM()->IsDataExist<UserInfo>() ? DM()->GetData<UserInfo>() : nullptr;
        name = (user && !user->IsMale() ? "girl_" : "boy_") + row->episode_obj;
    }
    engine::Log::Info(engine::text::Format("PlayADV >> storyID'{0}', episode_obj'{1}'\n", storyID, name));
    // The story player is not part of the island yet: the story counts as played at once,
    // so whatever waits for its end goes on.
    OnADVOver(storyID, row ? row->category : -1, isFirstPlay);
}

void MapManager::OnADVOver(int storyId, int category, bool isFirstPlay) {
    StartCoroutine(AsyncADVOver(storyId, category, isFirstPlay));
}

engine::Routine MapManager::AsyncADVOver(int storyId, int /*category*/, bool /*isFirstPlay*/) {
    LocalData::SetInterruptedStoryID(0);
    co_await engine::Resources::UnloadUnusedAssets();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(BGM::Map, true);
    if (storyId == 0 && onOpeningStoryEnd) {
        NoParameterDel once = std::move(onOpeningStoryEnd);
        onOpeningStoryEnd = nullptr;
        once();
        co_return;
    }
    // The story's finish report and its rewards come with the story player.
}
