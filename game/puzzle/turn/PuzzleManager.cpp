/*
 * Brings the puzzle scene up in one coroutine and then steps the board. Awake decides whether this
 * instance drives at all; Start launches StartSequence, which works on the MapToPuzzleData held by
 * DataManager, or on a test one it puts there itself. Stage data comes first, because the windows
 * and the board are built from it. The end of the first fade calls OnFirstFadeOver, which starts
 * the opening state and sets isInit, and that flag lets Update run the board. OnDestroy empties
 * the shared caches again.
 */
#include "game/puzzle/turn/PuzzleManager.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/text/Localization.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/master/MasterStage.h"
#include "game/data/master/TutorialWindowMaster.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/debug/VisualTest.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"
#include "game/framework/util/CameraSetting.h"
#include "game/framework/util/Helper.h"
#include "game/meta/HMStageData.h"
#include "game/puzzle/NewPuzzleStageDatas.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/PuzzleTester.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/turn/PuzzleCatAni.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle/turn/PuzzleStartState.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle/pieces/AddScorePiece.h"

#include <optional>

LUMORA_REGISTER(PuzzleManager);

namespace {

// Asks for existence first, so a scene running without a DataManager gets null here and callers
// have to test for it.
DataManager* DM() { return DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr; }

// Looked up afresh on each call because StartSequence can replace the object; a pointer kept from
// earlier may be the old one.
std::shared_ptr<MapToPuzzleData> MtP() {
    DataManager* dm = DM();
    return dm ? dm->MapToPuzzleData : nullptr;
}

// Maps a cat id to its cut-in: -1 and 1 both give SkillCutin_Cat_1, 20 gives the last entry, while
// 0 and 21 give nothing.
std::optional<EffectManager::Name> CutinFor(int catID) {
    // Cut-ins exist for cats 1 to 20; no cat takes cat 1's.
    const int id = catID == -1 ? 1 : catID;
    // Guards the table index below, which is id - 1 and must stay within 0 to 19.
    if (id < 1 || id > 20) return std::nullopt;
    static constexpr EffectManager::Name kCutins[] = {
        EffectManager::Name::SkillCutin_Cat_1,  EffectManager::Name::SkillCutin_Cat_2,  EffectManager::Name::SkillCutin_Cat_3,
        EffectManager::Name::SkillCutin_Cat_4,  EffectManager::Name::SkillCutin_Cat_5,  EffectManager::Name::SkillCutin_Cat_6,
        EffectManager::Name::SkillCutin_Cat_7,  EffectManager::Name::SkillCutin_Cat_8,  EffectManager::Name::SkillCutin_Cat_9,
        EffectManager::Name::SkillCutin_Cat_10, EffectManager::Name::SkillCutin_Cat_11, EffectManager::Name::SkillCutin_Cat_12,
        EffectManager::Name::SkillCutin_Cat_13, EffectManager::Name::SkillCutin_Cat_14, EffectManager::Name::SkillCutin_Cat_15,
        EffectManager::Name::SkillCutin_Cat_16, EffectManager::Name::SkillCutin_Cat_17, EffectManager::Name::SkillCutin_Cat_18,
        EffectManager::Name::SkillCutin_Cat_19, EffectManager::Name::SkillCutin_Cat_20};
    return kCutins[id - 1];
}

}  // namespace

void PuzzleManager::Awake() {
    // The scene's layout is also built on its own by tests; only the Puzzle scene drives.
    const engine::Scene* scene = gameObject()->scene();
    // When this is false, Start and OnDestroy return at once, and Update stays idle because
    // StartSequence never gets to set isInit.
    driving_ = scene && scene->name == "Puzzle";
    if (!driving_) return;
    if (auto* cs = engine::FindObjectOfType<CameraSetting>()) cs->Init(puzzleCamera ? puzzleCamera.get() : engine::Camera::main());
}

void PuzzleManager::Start() {
    if (!driving_) return;
    StartCoroutine(StartSequence());
}

void PuzzleManager::Update() {
    // isInit holds the board still while the loading steps and the first fade are running.
    if (isInit && puzzlePanel) puzzlePanel->PanelUpdate();
}

engine::Routine PuzzleManager::StartSequence() {
    // Step 1.
    engine::Log::Info("app build date !! : " + engine::Application::companyName());
    // Seeds only when the setting is present, so an explicit seed of 0 still counts and an absent
    // one leaves the generator alone.
    if (engine::Settings::Find("randomSeed"))
        Helper::SetRandomSeed(static_cast<std::uint32_t>(engine::Settings::GetInt("randomSeed", 0)));
    if (SceneSwitch* sw = SceneSwitch::Instance()) sw->Init();
    DataManager* dm = DM();
    if (dm) {
        // A fresh result object for each play; the stage fields are filled in further down, once
        // the stage is known.
        dm->PuzzleToMapData = std::make_shared<PuzzleToMapData>();
        dm->PuzzleToMapData->IsBackFromPuzzle = true;
    }
    PuzzleUIManager* ui = uiManager ? uiManager.get() : engine::FindObjectOfType<PuzzleUIManager>();
    // Stored even when it came from the search, since FailToIsland reads the member. It may be
    // null, so each later use of the UI is tested.
    uiManager = ui;
    if (ui) {
        ui->Init();
        ui->Black();
        ui->ShowLoadingIcon(true, "");
    }
    // Runs before this scene's own loading starts, so memory left over from the previous scene can
    // go first.
    co_await engine::Resources::UnloadUnusedAssets();
    // Step 2.
    co_await engine::WaitForSeconds(0.1f);
    // Step 3.
    if (SoundManager* s = SoundManager::Instance()) s->PlayBGM(BGM::Puzzle, true);
    if (PuzzleTester* tester = engine::FindObjectOfType<PuzzleTester>()) {
        tester->Init();
        if (dm) tester->AllStageDatas = &NewPuzzleStageDatas::Instance();
    }
    const int catID = MtP() ? MtP()->GetCatID() : -1;
    PuzzleCatAni::SetCatID(catID);
    PuzzleCatAni::Play(PuzzleCatAni::Ani_Cat_Idle);
    if (!puzzleDataManager) puzzleDataManager = engine::FindObjectOfType<PuzzleDataManager>();
    // The scene's reference wins, then a search, then a new component; the setting object below is
    // found the same way.
    if (!puzzleDataManager) puzzleDataManager = gameObject()->AddComponent<PuzzleDataManager>();
    puzzleDataManager->Init();
    auto m = MtP();
    if (m && m->PuzzleStartData && m->PuzzleStartData->stage) {
        if (dm && dm->PuzzleToMapData) {
            // Records which stage is being played. IsCheckTutorial and IsItemTutorialEnd treat a
            // LastStageID of 0 or less as no stage chosen.
            dm->PuzzleToMapData->LastStageData = m->StageMasterData;
            dm->PuzzleToMapData->LastStageID = m->SelectedStageID();
            dm->PuzzleToMapData->LastStageCategory = m->PCategory();
        }
        myIsOrvaneEvent = m->PuzzleStartData->myIsOrvaneEvent;
    } else if (dm) {
        // Started directly (the stage tester, or a scene started on its own).
        if (const int test = engine::Settings::GetInt("puzzle.testStage", 0); test > 0) TestStageID = test;
        // This swaps the shared object, so m still refers to the earlier one; LoadStageData
        // fetches the new one for itself.
        dm->MapToPuzzleData = std::make_shared<MapToPuzzleData>();
        if (dm->PuzzleToMapData) dm->PuzzleToMapData->LastStageID = TestStageID;
        dm->MapToPuzzleData->SetTestStageID(TestStageID, false);
    }
    stageData_ = LoadStageData();
    // Also reached when there is no DataManager, because then neither branch above ran and
    // LoadStageData has nothing to read.
    if (!stageData_) {
        FailToIsland("no stage data");
        // isInit stays false on this path, so Update never touches a board that was not set up.
        co_return;
    }
    puzzleDataManager->SetNowStageData(stageData_);
    LoadBG();
    if (!setting) setting = engine::FindObjectOfType<PuzzleBaseSetting>();
    if (!setting) setting = gameObject()->AddComponent<PuzzleBaseSetting>();
    setting->Init();
    co_await ResourcesLoader::Instance()->InitInPuzzle();
    // Step 4.
    if (!effectManager) effectManager = engine::FindObjectOfType<EffectManager>();
    if (effectManager) effectManager->Init();
    // With asset bundles, the effects must be loaded before PrepareEffectCasheObject asks for
    // pooled copies of them.
    if (dm && dm->UseAssetBundle() && effectManager) {
        co_await effectManager->PrepareCache_LoadFromAB_Puzzle(catID);
        co_await engine::NextFrame{};
    }
    PrepareEffectCasheObject(catID);
    if (ui) co_await ui->PrepareWindowCache();
    // Step 5.
    PuzzleMainWindow* main = ui ? ui->OpenMainWindow(stageData_) : nullptr;
    if (ui) ui->ForbidAllPlayerUIInput(true);
    // The board has to be referenced by the scene or sit on this same object, since Init is called
    // on it directly.
    if (!puzzlePanel) puzzlePanel = gameObject()->GetComponent<PuzzlePanel>();
    if (ui) ui->Black();
    // The counter is static and outlives the scene; without the reset, the value of an earlier
    // play would carry over into this board.
    AddScorePiece::ValueNowAppear = 0;
    // The board is initialised before the main window receives a pointer to it in SetData.
    puzzlePanel->Init(puzzleCamera ? puzzleCamera.get() : engine::Camera::main(), stageData_, myIsOrvaneEvent);
    if (main) main->SetData(stageData_, puzzlePanel.get());
    co_await engine::WaitForSeconds(0.1f);
    // Step 6.
    engine::Ref<PuzzleManager> self(this);
    if (ui) {
        ui->ShowLoadingIcon(false, "");
        // The fade may end after this object is gone, so the callback holds a Ref and tests it
        // instead of capturing this.
        ui->FadeOut([self] {
            if (PuzzleManager* pm = self.get()) pm->OnFirstFadeOver();
        });
    } else {
        // Without a UI there is no fade to wait for, so the board starts right away.
        OnFirstFadeOver();
    }
    while (!isInit) co_await engine::WaitForSeconds(0.1f);
}

// The isInit test makes a second call harmless: the opening state is started at most once.
void PuzzleManager::OnFirstFadeOver() {
    if (isInit || !puzzlePanel) return;
    if (auto* start = puzzlePanel->GetNowState<PuzzleStartState>()) start->PuzzleStart();
    // Set after PuzzleStart, so the first PanelUpdate from Update finds the opening state already
    // started.
    isInit = true;
    engine::Log::Info("------------ PuzzleManager - Start -----------------\n");
}

// With a window, the scene change waits for its OK button; with no UI, or when the window does not
// open, it happens immediately, so the player is not left on a dead scene.
void PuzzleManager::FailToIsland(const std::string& why) {
    engine::Log::Error("PuzzleManager : the stage cannot be played (" + why + "); back to the island");
    PuzzleUIManager* ui = uiManager.get();
    // Captures nothing, so the window can run it regardless of whether this object still exists.
    auto go = [] {
        if (SceneSwitch* s = SceneSwitch::Instance()) s->ChangeScene(SceneSwitch::SceneID::Map, nullptr);
    };
    if (ui) {
        ui->ShowLoadingIcon(false, "");
        ui->FadeOut();
        if (ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(
                engine::text::Localization::Get("エラー"),
                engine::text::Localization::Get("ステージを 読み込めませんでした 島に戻ります"), TextWindowType::ButtonOK, go)))
            return;
    }
    go();
}

// Returns null when no stage was handed over or the data cannot be found, and StartSequence then
// goes to FailToIsland. CatPuzzle leaves early because its board is chosen by target score instead
// of a stage id.
std::shared_ptr<PuzzleStageData> PuzzleManager::LoadStageData() {
    auto m = MtP();
    if (!m || !m->PuzzleStartData || !m->PuzzleStartData->stage) return nullptr;
    const PuzzleCategory category = m->PCategory();
    if (category == PuzzleCategory::CatPuzzle) return NewPuzzleStageDatas::Instance().GetTimePuzzleData(m->PuzzleStartData->target_score);
    int stageID = m->SelectedStageID();
    int cut = 0;
    if (category == PuzzleCategory::HardModePuzzle) {
        // Missing hard mode data is filled in on the same shared object m points to, so the next
        // two lines can read it.
        if (!m->HardMode_StageData) CreateTestHardModeData(stageID);
        // A hard mode stage can borrow the board of another id: the file id selects what to load,
        // and cut is passed along with it.
        stageID = m->HardMode_StageData->StageFileID();
        cut = m->HardMode_StageData->CutMoveCount();
    }
    auto data = NewPuzzleStageDatas::Instance().GetStageData(category, m->PuzzleStartData->stage->event_id, stageID, cut);
    // Puts the selected id back on the data, as a hard mode board may have been loaded under its
    // file id.
    if (data) data->StageID = m->SelectedStageID();
    return data;
}

// Builds a plain hard mode entry: the board file has the stage's own id, turn_minus is 0, and the
// three stars need scores of 120, 280 and 480.
void PuzzleManager::CreateTestHardModeData(int stageID) {
    auto m = MtP();
    if (!m) return;
    auto stage = std::make_shared<HardStageList::Stage>();
    stage->stage_id = stageID;
    stage->stage_file_id = stageID;
    stage->turn_minus = 0;
    for (int score : {120, 280, 480}) {
        auto star = std::make_shared<HardStageList::Star>();
        star->target_score = score;
        stage->score.push_back(star);
    }
    m->HardMode_StageData = std::make_shared<HMStageData>(stage);
}

// Without stage master data the id falls back to 1, giving "BG/BG_1". A missing prefab is logged
// and play goes on without a background.
void PuzzleManager::LoadBG() {
    auto m = MtP();
    const int id = m && m->StageMasterData ? m->StageMasterData->top_background_id : 1;
    const std::string path = "BG/BG_" + std::to_string(id);
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) {
        engine::Log::Error("cannot find map bg '" + path + "'...");
        return;
    }
    if (engine::GameObject* bg = engine::Instantiate(*prefab)) {
        bg->transform()->SetPosition(engine::Vector3(0));
        bg->transform()->SetLocalScale(engine::Vector3(1));
    }
}

// Asks the effect manager to ready a set number of copies per effect before play, for example 81
// of NormalPieceDelete. Effects that PuzzleFx does not have are skipped.
void PuzzleManager::PrepareEffectCasheObject(int catID) {
    EffectManager* fx = effectManager.get();
    if (!fx) return;
    using N = EffectManager::Name;
    const std::pair<N, int> rows[] = {{N::NormalPieceDelete, 81}, {N::GimmickPieceRemove, 30}, {N::CrossBombRemove, 2},
                                      {N::CrossBombGenerate, 2},  {N::ColorBombGenerate, 1},   {N::ColorBombLine, 10},
                                      {N::PieceMove_Hor, 2},      {N::PieceMove_Ver, 2},       {N::GaugeFx, 30}};
    for (auto [name, count] : rows)
        if (PuzzleFx::Has(name)) fx->PrepareCacheObject(name, count);
    // An id outside the table, such as 25, ends with a warning; the common effects above are
    // prepared by then.
    std::optional<N> cutin = CutinFor(catID);
    if (!cutin) {
        engine::Log::Warning("cat id : " + std::to_string(catID) + " has no skill cut-in; none is prepared");
        return;
    }
    engine::Log::Info("cat id : " + std::to_string(catID) + " ,  skillCutinEffect : " + EffectManager::NameText(*cutin) + " ");
    if (PuzzleFx::Has(*cutin)) fx->PrepareCacheObject(*cutin, 1);
}

// True when the current stage is one of five fixed tutorial stages or has a row in
// TutorialWindowMaster. Event plays and categories other than MainPuzzle are false, and so is a
// call made before StartSequence has recorded LastStageID.
bool PuzzleManager::IsCheckTutorial() {
    auto m = MtP();
    DataManager* dm = DM();
    if (!m || !m->PuzzleStartData || !m->PuzzleStartData->stage || m->PuzzleStartData->myIsOrvaneEvent) return false;
    if (!dm || !dm->PuzzleToMapData || dm->PuzzleToMapData->LastStageID <= 0) return false;
    if (m->PCategory() != PuzzleCategory::MainPuzzle) return false;
    const int stage = m->SelectedStageID();
    // The fixed ids are compared first, so they count even when the master list is not loaded.
    for (int t : {PuzzleDataManager::ScoopTutorialStageID, PuzzleDataManager::SkillTutorialStageID,
                  PuzzleDataManager::ItemTutorialColorBombStageID, PuzzleDataManager::ItemTutorialCrossBombStageID,
                  PuzzleDataManager::ItemTutorialSkillStageID})
        if (stage == t) return true;
    if (!dm->IsListExist<TutorialWindowMaster>()) return false;
    return dm->GetDataFromList<TutorialWindowMaster>([stage](const TutorialWindowMaster& r) { return r.stage_id == stage; }) !=
           nullptr;
}

// Answers true wherever the item tutorials cannot apply, the reverse of the default in
// IsCheckTutorial. In the main puzzle it turns true one stage after ItemTutorialSkillStageID; on
// that stage itself it is still false.
bool PuzzleManager::IsItemTutorialEnd() {
    auto m = MtP();
    DataManager* dm = DM();
    if (!m || !m->PuzzleStartData || !m->PuzzleStartData->stage || m->PuzzleStartData->myIsOrvaneEvent) return true;
    if (!dm || !dm->PuzzleToMapData || dm->PuzzleToMapData->LastStageID <= 0) return true;
    if (m->PCategory() != PuzzleCategory::MainPuzzle) return true;
    return PuzzleDataManager::ItemTutorialSkillStageID < m->SelectedStageID();
}

// An instance that does not drive must leave these caches alone, because most of them are static
// or singletons shared with whoever else is running.
void PuzzleManager::OnDestroy() {
    if (!driving_) return;
    PuzzleDataManager::ClearAll();
    ResourcesLoader::ClearAll();
    // The panel and its pool are tested since a failed start never initialises the board, and
    // destruction may have taken the panel already.
    if (puzzlePanel && puzzlePanel->Pool()) puzzlePanel->Pool()->ClearAll();
    if (effectManager) effectManager->ClearAll();
    VisualTest::ClearAll();
    PuzzleTester::ClearInstance();
    PuzzleCatAni::Clear();
    EventManager::Instance()->ClearAll();
    if (AssetLoader* loader = AssetLoader::Instance()) {
        loader->ClearResources(AssetLoader::Type::PuzzleResources);
        loader->ClearResources(AssetLoader::Type::Live2DResources);
    }
    engine::Log::Info("------------ PuzzleTestManager - Destroy -----------------\n");
}
