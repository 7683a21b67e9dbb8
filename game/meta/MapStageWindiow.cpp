/*
 * Runs the window shown before a puzzle stage is played, or again after it was lost, and starts
 * the puzzle from there. Opening takes the stage from a ToStageWindowPara, sets buttons, title,
 * missions and the icon of the cat taken along, and listens for API updates until the close
 * animation ends. Item buttons write the player's picks into SelectItems of the DataManager's
 * MapToPuzzleData, which opening clears and the server start sends along. OnClick_GO either asks
 * the server and stores its answer in MapToPuzzleData, or fills that record locally; both ways end
 * in GoToPuzzle, which closes the window and changes the scene. Callbacks that need the window
 * hold an engine::Ref and test it, since the window may be gone when they run.
 */
#include "game/meta/MapStageWindiow.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/master/MasterStage.h"
#include "game/data/net/LocalData.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/requests/ObjData.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/requests/TitleInitData.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/data/store/KindTutorial.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/params/ToHeartShortageWindowPara.h"
#include "game/framework/ui/params/ToItemPurchasePara.h"
#include "game/framework/ui/params/ToScoreResetWindowPara.h"
#include "game/framework/ui/params/ToSetHeartBonusWindowPara.h"
#include "game/island/CharacterList.h"
#include "game/meta/CatListItem.h"
#include "game/meta/EventInfoListData.h"
#include "game/meta/EventTypes.h"
#include "game/meta/HardModeWindow.h"
#include "game/meta/MapTakeCatListWindow.h"
#include "game/meta/MapTakeCatWindow.h"
#include "game/meta/PendingWindowNotice.h"
#include "game/puzzle/NewPuzzleStageDatas.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/hud/ClearMissionView.h"
#include "game/puzzle_view/windows/PuzzleWindowSupport.h"
#include "game/services/PaymentListHeartAllData.h"

#include <algorithm>
#include <array>
#include <string>

LUMORA_REGISTER(MapStageWindiow);

namespace {

using LumoraProject::Item;

std::string L(std::string_view japanese) { return engine::text::Localization::Get(japanese); }

// The result may be null, so callers in this file test it before use.
DataManager* DM() { return DataManager::Instance(); }

// LogAnalyticsEvent is an optional hook; while it is unset the event name goes to the log instead.
void Analytics(const std::string& name) {
    if (Connections::LogAnalyticsEvent) Connections::LogAnalyticsEvent(name);
    else engine::Log::Info("analytics: " + name);
}

bool IsTutorial(int id) {
    DataManager* dm = DM();
    return dm && dm->IsTutorial(id);
}

// A missing DataManager counts as not local.
bool IsLocal() {
    DataManager* dm = DM();
    return dm && dm->IsUseLocalData();
}

// Null when no user record is stored yet; the heart checks below read that as zero hearts.
std::shared_ptr<UserInfo> User() {
    DataManager* dm = DM();
    return dm && dm->IsDataExist<UserInfo>() ? dm->GetData<UserInfo>() : nullptr;
}

std::shared_ptr<DataManager::List<CharacterList>> Cats() {
    DataManager* dm = DM();
    return dm && dm->IsListExist<CharacterList>() ? dm->GetDataList<CharacterList>() : nullptr;
}

// These names are plain identifiers and are not localized. CheckPuzzleStart puts them into its
// message about a missing item.
const char* ItemName(Item item) {
    switch (item) {
        case Item::SkillGaugeMax: return "SkillGaugeMax";
        case Item::ColorBombDeploy: return "ColorBombDeploy";
        case Item::LineBombDeploy: return "LineBombDeploy";
        case Item::Shovel: return "Shovel";
        case Item::None: break;
    }
    // Reached for Item::None and for a value outside the cases above.
    return "None";
}

// Local positions of the limit text and the missions container, for up to four mission
// rows and for more.
constexpr std::array<engine::Vector3, 2> posItem2 = {engine::Vector3(0, 36, 0), engine::Vector3(-120, -28, 0)};
constexpr std::array<engine::Vector3, 2> posItem3 = {engine::Vector3(0, 84.8f, 0), engine::Vector3(-120, -29, 0)};

// Both overloads ignore null, so a reference left unset in the prefab is skipped instead of
// crashing the opening.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Switches the whole game object that carries the component, not the component alone.
void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

// Looks up the text templates; their {0} is filled by Format when a value is shown.
// OnOpenBeforeAni may call this a second time, so whatever is added here must bear being run
// twice.
void MapStageWindiow::Awake() {
    WindowBase::Awake();
    TEXT_STAGE_ID = L("ステージ {0}");
    TITLE_SUDDEND_STAGE = L("猫と遊ぶ");
    TITLE_MIDDLE_EVENT = L("特設ステージ");
    TEXT_USE_HEART = L("消費{0}");
    TEXT_MISSION_TURN = L("{0}ターン");
    TEXT_MISSION_TIME = L("制限時間 {0}秒");
}

void MapStageWindiow::Update() {
    const bool retry = para && para->OpenFrom == ToStageWindowPara::From::PuzzleFailure;
    // The condition holds only for a retry window that is fully open, is not animating and has no
    // start request pending. OnClick_Close then also leaves the puzzle scene, as if the player had
    // given up.
    if (puzzle_windows::AutoplayWaited(autoplayTimer_, retry && IsOpen() && !isInAni() && !starting_, 2.0f))
        OnClick_Close();
}

// Gives None while no stage is set, so it can be asked before the first opening.
PuzzleCategory MapStageWindiow::Category() const {
    return m_StageData ? static_cast<PuzzleCategory>(m_StageData->category) : PuzzleCategory::None;
}

// --- opening -------------------------------------------------------------------------------

void MapStageWindiow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    // An empty template means the texts were not loaded yet; they are needed by the Format calls
    // further down.
    if (TEXT_STAGE_ID.empty()) Awake();
    DataManager* dm = DM();
    // MapToPuzzleData belongs to the DataManager and outlives this window, so picks from an
    // earlier opening would otherwise go out with the next start.
    if (dm && dm->MapToPuzzleData) dm->MapToPuzzleData->SelectItems.clear();
    para = std::dynamic_pointer_cast<ToStageWindowPara>(p);
    if (!para) {
        engine::Log::Error("MapStageWindiow: opened without a stage");
        para = std::make_shared<ToStageWindowPara>(std::make_shared<StageList>(), ToStageWindowPara::From::Map, false);
    }
    // Clears what an earlier opening of the same window object may have left, above all starting_,
    // which would make OnClick_GO ignore taps.
    isTutorialItem = false;
    starting_ = false;
    autoplayTimer_ = 0;
    myIsOrvaneEvent = para->myIsOrvaneEvent;

    // The reset button and the heart cost start hidden; the cat puzzle branch below is what shows
    // them again. The cost text is hidden through its parent, so the whole block around it goes
    // too.
    SetActive(btnReset.get(), false);
    if (txtUseHeart)
        if (engine::Transform* block = txtUseHeart->transform()->parent()) block->gameObject()->SetActive(false);
    // One heart without a bonus is the cost until OnHeartSetting changes it.
    valueUseHeart = 1;
    ratioHeartBonus = 0;

    // Entry 0 is for easy and entry 1 for difficult; for another difficulty both are hidden. The
    // size tests allow a shorter list.
    if (objsForDifficulty.size() > 0) SetActive(objsForDifficulty[0].get(), para->Difficulty == KindPuzzleDifficulty::easy);
    if (objsForDifficulty.size() > 1)
        SetActive(objsForDifficulty[1].get(), para->Difficulty == KindPuzzleDifficulty::difficult);

    if (dm && dm->IsDataExist<TitleInitData>())
        if (auto title = dm->GetData<TitleInitData>()) maxStageID = title->max_main_stage_id;
    // From here on m_StageData is not null, which the code below relies on. When the parameter has
    // a stage, both share the same object.
    m_StageData = para->StageData ? para->StageData : std::make_shared<StageList>();

    // Must follow the assignment of m_StageData, because the tutorial choice reads its category
    // and stage id.
    if (!myIsOrvaneEvent) ChangeButtonForTutorial();

    engine::Log::Info(engine::text::Format("category:{0}, event:{1}, stage:{2}, maxstage:{3}", m_StageData->category,
                                           m_StageData->event_id, m_StageData->stage_id, maxStageID));

    SetActive(objCommentItem.get(), dm && dm->IsFinishTutorial());

    // After a failure the retry button takes the place of GO. Both lead to OnClick_GO, so the
    // start itself does not differ.
    if (para->OpenFrom == ToStageWindowPara::From::PuzzleFailure) {
        SetActive(btnHardMode.get(), false);
        SetActive(btnGO.get(), false);
        SetActive(btnRetry.get(), true);
    } else {
        SetActive(btnHardMode.get(), Category() == PuzzleCategory::MainPuzzle && HardModeWindow::IsCanPlay());
        SetActive(btnGO.get(), true);
        SetActive(btnRetry.get(), false);
    }
    // Comes after the branch above so that it overrides the hard mode button shown there for a
    // main stage.
    if (myIsOrvaneEvent) SetActive(btnHardMode.get(), false);

    // Removing first keeps a single registration if the window is opened again before its close
    // animation has ended; two would redraw the cat icon twice for one update.
    EventManager::Instance()->RemoveListener(this, &MapStageWindiow::OnApiUpdate);
    EventManager::Instance()->AddListener(this, &MapStageWindiow::OnApiUpdate);

    // Called once the listener is in place, because it may send a request that changes the cats,
    // and a character_list update should find the window listening.
    UserConnect();

    // A cat puzzle has a fixed title, a reset button and a heart cost; a middle event has a fixed
    // title; any other stage shows its number, so stage_id 12 fills {0} with 12.
    const bool catPuzzle = Category() == PuzzleCategory::CatPuzzle;
    if (catPuzzle) {
        if (txtStageID) txtStageID->text = TITLE_SUDDEND_STAGE;
        SetActive(objTextForSudden.get(), true);
        SetActive(btnReset.get(), true);
        if (txtUseHeart) {
            if (engine::Transform* block = txtUseHeart->transform()->parent()) block->gameObject()->SetActive(true);
            txtUseHeart->text = engine::text::Format(TEXT_USE_HEART, valueUseHeart);
        }
    } else if (Category() == PuzzleCategory::EventPuzzle && para->EventTypeData == LumoraProject::EventType::MiddleEvent) {
        if (txtStageID) txtStageID->text = TITLE_MIDDLE_EVENT;
    } else if (txtStageID) {
        txtStageID->text = engine::text::Format(TEXT_STAGE_ID, m_StageData->stage_id);
    }
    if (!catPuzzle) SetActive(objTextForSudden.get(), false);

    std::shared_ptr<engine::Prefab> tpl = ClearMissionViewPrefab;
    // Used when no prefab was assigned to the window.
    if (!tpl) tpl = engine::Resources::Load<engine::Prefab>("UI/Puzzle/ClearMissionView");
    if (tpl && missions) {
        engine::GameObject* go = engine::Instantiate(*tpl, missions.get());
        clearMissionView = go ? go->GetComponent<ClearMissionView>() : nullptr;
    }
    // Has to run after the view is created, since it fills it, and before the rows are counted
    // below.
    UpdateMissionView();
    UpdateItemCount();

    // Counts the active grandchildren of the mission view. With five of them 5 > 4 picks posItem3,
    // which puts the limit text at y 84.8 and the missions at y -29; with four, posItem2 keeps
    // them at 36 and -28.
    size_t rows = 0;
    if (ClearMissionView* view = clearMissionView.get())
        for (engine::Transform* child : view->transform()->children())
            for (engine::Transform* row : child->children()) rows += row->gameObject()->activeSelf() ? 1 : 0;
    const auto& pos = rows > 4 ? posItem3 : posItem2;
    if (txtTurn) txtTurn->transform()->SetLocalPosition(pos[0]);
    if (missions) missions->SetLocalPosition(pos[1]);

    // The two blocks exclude each other and are switched only when both exist, so a prefab with
    // just one of them keeps it as it is.
    if (myObj_Mission && myObj_Event) {
        myObj_Event->SetActive(myIsOrvaneEvent);
        myObj_Mission->SetActive(!myIsOrvaneEvent);
    }
}

// Works in two steps: first it locks the close button and the item buttons as far as the tutorial
// state asks, then, for a main stage, it opens the tutorial that belongs to the stage and unlocks
// the item being taught.
void MapStageWindiow::ChangeButtonForTutorial() {
    const bool firstPuzzle = IsTutorial(static_cast<int>(KindTutorial::MainPuzzle));
    if (btnClose) {
        btnClose->interactable = !firstPuzzle;
        // The × swaps sprites when pressed and has no picture of its own for "locked": it is
        // greyed as the hero window's locked × is, so it does not look like it would close.
        if (auto* im = btnClose->GetComponent<engine::Image>())
            im->color = firstPuzzle ? engine::Color{0.55f, 0.55f, 0.58f, 0.9f} : engine::Color{1, 1, 1, 1};
    }
    // Kept in step with the × button, or the back button would still close the window during the
    // first puzzle.
    IsCanCloseByBackButton = !firstPuzzle;

    DataManager* dm = DM();
    std::shared_ptr<StageList> mainStage = dm ? dm->MainStageData : nullptr;
    // Shows either the key child alone or all the other children, so a button displays its lock or
    // its normal content but not both.
    auto showChildren = [](engine::Button* b, bool keyOnly) {
        for (engine::Transform* child : b->transform()->children()) {
            const bool isKey = child->gameObject()->name == NAME_OBJ_KEY;
            child->gameObject()->SetActive(keyOnly ? isKey : !isKey);
        }
    };
    for (size_t i = 0; i < btnItems.size() && i < 3; ++i) {
        engine::Button* b = btnItems[i].get();
        if (!b) continue;
        // Relies on the three item tutorials following each other in KindTutorial, starting at
        // UseColorBomb, in the same order as btnItems.
        const int tutorial = static_cast<int>(KindTutorial::UseColorBomb) + static_cast<int>(i);
        // The limit rises by one per button: 6, 7 and 8. The second button (i = 1) is locked while
        // the main stage id is 7 or less and opens at 8, and it is locked only while its own
        // tutorial or the first puzzle is pending. Without main stage data nothing is locked.
        const bool locked = (IsTutorial(tutorial) || firstPuzzle) && mainStage &&
                            mainStage->stage_id <= static_cast<int>(i) + 6;
        if (locked) {
            b->interactable = false;
            showChildren(b, true);
        } else {
            b->interactable = true;
        }
    }

    // The button states above apply to each category; the stage tutorials below belong to main
    // stages.
    if (Category() != PuzzleCategory::MainPuzzle) return;
    const int stage = m_StageData->stage_id;
    // The order must match btnItems and the KindTutorial values, because the one index i addresses
    // all three.
    const std::array<int, 3> stages = {STAGE_TUTORIAL_COLOR_BOMB, STAGE_TUTORIAL_LINE_BOMB, STAGE_TUTORIAL_SKILL_MAX};
    for (size_t i = 0; i < stages.size(); ++i) {
        const auto kind = static_cast<KindTutorial>(static_cast<int>(KindTutorial::UseColorBomb) + static_cast<int>(i));
        // The stage alone is not enough: once its tutorial is no longer pending, the same stage
        // opens without it.
        if (stage != stages[i] || !IsTutorial(static_cast<int>(kind))) continue;
        // Makes StartWithServer empty the picked items before it sends the request.
        isTutorialItem = true;
        // Copied so that the callback below does not touch the window, which may be closed by the
        // time it runs.
        const ToStageWindowPara::From from = para->OpenFrom;
        if (BaseUIManager* ui = BaseUIManager::Instance())
            ui->OpenTutorial(
                kind,
                [from] {
                    // Leads on from the item to the button that starts the play: GO when opened
                    // from the map, retry after a failure. Other origins show no further hint.
                    BaseUIManager* m = BaseUIManager::Instance();
                    if (!m) return;
                    if (from == ToStageWindowPara::From::Map)
                        m->ShowTutorialWindow(static_cast<int>(KindTutorial::GoPlayInMapStage), nullptr, nullptr);
                    else if (from == ToStageWindowPara::From::PuzzleFailure)
                        m->ShowTutorialWindow(static_cast<int>(KindTutorial::GoRetryInMapStage), nullptr, nullptr);
                },
                false);
        // The loop above may have just locked this button, since its tutorial is still pending. It
        // has to be usable now or the player could not follow the tutorial.
        if (i < btnItems.size())
            if (engine::Button* b = btnItems[i].get()) {
                b->interactable = true;
                showChildren(b, false);
            }
        break;
    }
    if (stage == 15 && IsTutorial(static_cast<int>(KindTutorial::DifficultStage)))
        if (BaseUIManager* ui = BaseUIManager::Instance()) ui->OpenTutorial(KindTutorial::DifficultStage, nullptr, true);
}

// --- the cat that comes along ----------------------------------------------------------------

void MapStageWindiow::UserConnect() {
    // A default picture to show until TakeCatChangeIcon picks the real one, which may have to wait
    // for an answer.
    if (imageTakeCat)
        imageTakeCat->sprite =
            ResourcesLoader::Instance()->GetSprite(std::string(ObjData::BUNDLE_PATH_CHARA_ICON) + "/icon_cat_000");
    // When the lock cost cannot be paid, the first cat found IN_ROCK is set back to NONE.
    if (!MapTakeCatWindow::IsHaveCoin(MapTakeCatWindow::LockCost())) {
        auto cats = Cats();
        if (!cats) return;
        auto locked = std::find_if(cats->begin(), cats->end(), [](const std::shared_ptr<CharacterList>& c) {
            return c && c->TakeStatus() == LumoraProject::CatSnackStatus::IN_ROCK;
        });
        if (locked == cats->end()) return;
        engine::Ref<MapStageWindiow> self(this);
        // The icon is redrawn only after a successful release and only if the window still exists.
        auto onReleased = [self](bool released, bool isError) {
            if (MapStageWindiow* w = self.get(); w && released && !isError) w->TakeCatChangeIcon();
        };
        // Both ways set the same status and report through the same callback; local data just
        // needs no request.
        if (IsLocal())
            MapTakeCatWindow::TakeCatToPuzzleLocally((*locked)->master_id, LumoraProject::CatSnackStatus::NONE, onReleased);
        else
            Connections().RequestTakeCatToPuzzle((*locked)->master_id, onReleased, LumoraProject::CatSnackStatus::NONE);
        // The redraw is left to onReleased, as the cat's status may not have changed yet.
        return;
    }
    TakeCatChangeIcon();
}

// Runs on opening, after a release and on character_list updates, so it first undoes the result of
// its former run and then builds icon, marks and click handler anew.
void MapStageWindiow::TakeCatChangeIcon() {
    if (!imageTakeCat) return;
    SetActive(imageTakeCat.get(), false);
    engine::Button* button = imageTakeCat->transform()->parent()
                                 ? imageTakeCat->transform()->parent()->gameObject()->GetComponent<engine::Button>()
                                 : nullptr;
    // Without this each redraw would add one more listener and a single tap would open the list
    // several times. The value 0 stands for no listener.
    if (button && takeCatListener_) button->onClick.RemoveListener(takeCatListener_);
    takeCatListener_ = 0;
    ResourcesLoader* loader = ResourcesLoader::Instance();
    engine::Ref<MapStageWindiow> self(this);

    if (Category() == PuzzleCategory::CatPuzzle) {
        SetActive(imageLock.get(), false);
        SetActive(imagePlus.get(), false);
        // In a cat puzzle the stage's event_id takes the place of the cat's master_id, so the icon
        // follows the stage and not the player's choice.
        CatListItem::LoadCatIcon(imageTakeCat.get(), m_StageData->event_id);
        SetActive(imageTakeCat.get(), true);
        if (button)
            takeCatListener_ = button->onClick.AddListener([self] {
                // The cat is fixed by the stage here, so a tap explains this instead of opening
                // the list.
                if (MapStageWindiow* w = self.get(); w && w->Manager())
                    w->Manager()->Open<TextWindow>(std::make_shared<ToTextWindowPara>(
                        MapTakeCatWindow::TITLE(),
                        L("猫と遊ぶ パズルでは おやつをあげる必要が ありません タスクから 猫をお選びください"),
                        TextWindowType::ButtonOK, NoParameterDel()));
            });
        return;
    }

    SetActive(imageTakeCat.get(), true);
    SetActive(imageLock.get(), false);
    if (button)
        takeCatListener_ = button->onClick.AddListener([self] {
            if (MapStageWindiow* w = self.get(); w && w->Manager()) w->Manager()->Open<MapTakeCatListWindow>();
        });
    // One pass finds the first cat that is set and the first whose status is not NONE. The set one
    // wins: if the list holds a cat IN_ROCK followed by one that is set, the second is shown, with
    // the plus mark and no lock.
    std::shared_ptr<CharacterList> chosen, taking;
    if (auto cats = Cats())
        for (const auto& c : *cats) {
            if (!c) continue;
            if (!chosen && c->is_set) chosen = c;
            if (!taking && c->TakeStatus() != LumoraProject::CatSnackStatus::NONE) taking = c;
        }
    if (chosen) {
        CatListItem::LoadCatIcon(imageTakeCat.get(), chosen->master_id);
        SetActive(imagePlus.get(), true);
        SetActive(imageLock.get(), false);
    } else if (taking) {
        // No cat is set but one has a status, so that cat is shown under the lock mark.
        CatListItem::LoadCatIcon(imageTakeCat.get(), taking->master_id);
        SetActive(imagePlus.get(), false);
        SetActive(imageLock.get(), true);
    } else {
        // Neither was found: the default icon with the plus mark invites a choice.
        imageTakeCat->sprite = loader->GetSprite(std::string(ObjData::BUNDLE_PATH_CHARA_ICON) + "/icon_cat_000");
        SetActive(imagePlus.get(), true);
        SetActive(imageLock.get(), false);
    }
}

void MapStageWindiow::OnApiUpdate(const DataUpdateEventArgs& e) {
    // Other updates do not affect the icon and are ignored.
    if (e.Api == ApiDefine::character_list) TakeCatChangeIcon();
}

// --- missions and items -----------------------------------------------------------------------

void MapStageWindiow::UpdateMissionView() {
    // Cat puzzles are looked up by target score, so a score reset changes what is shown; other
    // stages are looked up by category, event and stage id.
    std::shared_ptr<PuzzleStageData> data;
    if (Category() == PuzzleCategory::CatPuzzle)
        data = NewPuzzleStageDatas::Instance().GetTimePuzzleData(para && para->StageData ? para->StageData->tareget_score
                                                                                          : m_StageData->tareget_score);
    else
        data = NewPuzzleStageDatas::Instance().GetStageData(Category(), m_StageData->event_id, m_StageData->stage_id, 0);
    if (ClearMissionView* view = clearMissionView.get()) {
        // Clearing first lets this method run repeatedly, as it does after a score reset, without
        // rows piling up.
        view->Clear();
        view->Init(data.get(), missions.get());
    }
    // MoveCount holds seconds for a time puzzle and turns otherwise: 60 fills the time limit
    // template in the first case and the turn template in the second.
    if (txtTurn && data)
        txtTurn->text = engine::text::Format(data->ClearMission.IsTimePuzzle ? TEXT_MISSION_TIME : TEXT_MISSION_TURN,
                                             data->ClearMission.MoveCount);
}

// Matches the stored obj_id against the number behind the enum value. A missing list or record
// reads as zero held.
int MapStageWindiow::ItemCount(Item item) {
    DataManager* dm = DM();
    if (!dm || !dm->IsListExist<PlayerItem>()) return 0;
    auto held = dm->GetDataFromList<PlayerItem>([item](const PlayerItem& p) { return p.obj_id == static_cast<int>(item); });
    return held ? held->obj_value : 0;
}

void MapStageWindiow::UpdateItemCount() {
    if (item1Count) item1Count->text = std::to_string(ItemCount(Item::ColorBombDeploy));
    if (item2Count) item2Count->text = std::to_string(ItemCount(Item::LineBombDeploy));
    if (item3Count) item3Count->text = std::to_string(ItemCount(Item::SkillGaugeMax));
}

// Toggles one item for the next start. With none in stock it offers the purchase window instead
// and picks nothing; the callback there only refreshes the counts, so the item has to be tapped
// again afterwards.
void MapStageWindiow::SelectItem(Item item, engine::GameObject* mark) {
    if (ItemCount(item) <= 0) {
        engine::Ref<MapStageWindiow> self(this);
        PendingWindowNotice::Open(Manager(), "ItemPurchaseWindow", std::make_shared<ToItemPurchasePara>(item, [self] {
                                      if (MapStageWindiow* w = self.get()) w->UpdateItemCount();
                                  }));
        return;
    }
    if (BaseUIManager* ui = Manager()) ui->CloseTutorialWindow();
    DataManager* dm = DM();
    if (!dm || !dm->MapToPuzzleData) return;
    auto& items = dm->MapToPuzzleData->SelectItems;
    // The mark on screen decides the new state where there is one; otherwise the list does.
    const bool on = mark ? !mark->activeSelf() : std::find(items.begin(), items.end(), item) == items.end();
    if (mark) mark->SetActive(on);
    if (on) {
        // Keeps an item in the list at most once, even if the mark and the list disagree. Erasing
        // below likewise does no harm when the item is absent.
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    } else {
        items.erase(std::remove(items.begin(), items.end(), item), items.end());
    }
}

// The handler names do not all match the items: the area bomb handler picks LineBombDeploy and the
// hammer handler picks SkillGaugeMax, the same items that item2Count and item3Count show.
void MapStageWindiow::OnClick_SelectItemColorBomb() { SelectItem(Item::ColorBombDeploy, selectColorBomb.get()); }
void MapStageWindiow::OnClick_SelectItemAreaBomb() { SelectItem(Item::LineBombDeploy, selectAreaBomb.get()); }
void MapStageWindiow::OnClick_SelectItemHammer() { SelectItem(Item::SkillGaugeMax, selectHammer.get()); }

// --- starting ----------------------------------------------------------------------------------

bool MapStageWindiow::IsSmallEventOpen(const EventInfoListData& event) {
    return event.evntType() == LumoraProject::EventType::SmallEvent && event.State() == CurrentEventState::Open;
}

bool MapStageWindiow::CheckPuzzleStart() {
    // Returns true when the play may start. Otherwise it opens, or asks for the data of, the
    // window that tells the player what is lacking, so the caller just stops.
    auto user = User();
    const int hearts = user ? user->heart : 0;
    // At least one heart is needed whatever the cost is set to. With 2 hearts and a cost of 3 the
    // second test stops the start.
    if (hearts < 1 || hearts < valueUseHeart) {
        if (IsLocal()) return true;
        engine::Ref<MapStageWindiow> self(this);
        // The prices are needed to open the shortage window, so it appears only with the answer;
        // on an error nothing opens. This method has returned false long before that if the answer
        // comes later.
        Connections().GetPaymentListHeartAll(
            [self](std::shared_ptr<std::vector<std::shared_ptr<PaymentListHeartAllData>>> list, bool isError) {
                MapStageWindiow* w = self.get();
                if (!w || isError) return;
                // An answer without a list still opens the window, with no prices in it.
                auto prices = list ? *list : std::vector<std::shared_ptr<PaymentListHeartAllData>>{};
                PendingWindowNotice::Open(w->Manager(), "MapHeartShortageWindow",
                                          std::make_shared<ToHeartShortageWindowPara>(std::move(prices), [self] {
                                              MapStageWindiow* s = self.get();
                                              if (!s) return;
                                              if (BaseUIManager* ui = s->Manager()) ui->CloseTutorialWindow();
                                              s->OnClick_Close();
                                          }));
            });
        return false;
    }
    DataManager* dm = DM();
    // Stock was tested when the item was tapped, but it may have changed since. The first item
    // that is short stops the start.
    if (dm && dm->MapToPuzzleData)
        for (Item item : dm->MapToPuzzleData->SelectItems)
            if (ItemCount(item) < 1) {
                if (BaseUIManager* ui = Manager())
                    ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(
                        "XXX", engine::text::Format(L("Item : {0}か足りません"), ItemName(item)), TextWindowType::ButtonOK,
                        NoParameterDel()));
                return false;
            }
    return true;
}

void MapStageWindiow::OnClick_Retry() { OnClick_GO(); }

void MapStageWindiow::OnClick_GO() {
    // A second tap while the server's answer is awaited would send the start, and take hearts,
    // twice.
    if (starting_) return;
    bool isSmallEvent = false;
    ::SmallEventType smlEventType = ::SmallEventType::None;
    if (DataManager* dm = DM())
        if (auto event = dm->CurrentEventData()) {
            isSmallEvent = IsSmallEventOpen(*event);
            smlEventType = event->smlEventType();
        }
    // An Orvane event starts without the server even when the player is online.
    if (!IsLocal() && !myIsOrvaneEvent) StartWithServer(isSmallEvent, smlEventType);
    else StartWithoutServer();
}

// Takes everything as arguments instead of reading members, so the answer can be stored even when
// the window has been closed in the meantime.
void MapStageWindiow::SetStartData(MapToPuzzleData& m, const std::shared_ptr<PuzzleStart>& answer, bool isSmallEvent,
                                   ::SmallEventType smlEventType, int ratioHeartBonus, int valueUseHeart) {
    std::shared_ptr<MasterStage> row;
    DataManager* dm = DM();
    if (answer && answer->stage && dm && dm->IsListExist<MasterStage>()) {
        const PuzzleStart::Stage s = *answer->stage;
        // The event id is compared only for event puzzles; in other categories, category and stage
        // id are enough. Without a match the row stays null and is passed on as such.
        row = dm->GetDataFromList<MasterStage>([&s](const MasterStage& r) {
            return r.category == s.category && r.stage_id == s.stage_id &&
                   (s.category != static_cast<int>(PuzzleCategory::EventPuzzle) || r.event_id == s.event_id);
        });
    }
    // The first level earns no level bonus.
    const int levelBonus = answer && answer->chara ? std::max(0, answer->chara->level - 1) : 0;
    m.SetPuzzleStartData(answer, row, isSmallEvent, levelBonus, smlEventType, ratioHeartBonus, valueUseHeart);
}

void MapStageWindiow::StartWithServer(bool isSmallEvent, ::SmallEventType smlEventType) {
    // Only a cat puzzle lets the player choose the cost. This must come before CheckPuzzleStart,
    // which compares the hearts with it.
    if (Category() != PuzzleCategory::CatPuzzle) valueUseHeart = 1;
    if (!CheckPuzzleStart()) return;
    BaseUIManager* ui = Manager();
    if (ui) ui->CloseTutorialWindow();
    DataManager* dm = DM();
    if (!dm || !dm->MapToPuzzleData) return;
    // In an item tutorial the start is sent without any picked items.
    if (isTutorialItem) dm->MapToPuzzleData->SelectItems.clear();

    auto user = User();
    const int heartsBefore = user ? user->heart : 0;
    // What the request takes off before its answer (nothing offline or without a record).
    auto heartTaken = std::make_shared<int>(0);
    // Blocks further taps until onAnswer clears it.
    starting_ = true;
    engine::Ref<MapStageWindiow> self(this);
    // Copied now, so that the stored start data matches the request even if the settings change
    // while it is under way.
    const int ratio = ratioHeartBonus, hearts = valueUseHeart;
    auto onAnswer = [self, heartTaken, isSmallEvent, smlEventType, ratio, hearts](std::shared_ptr<PuzzleStart> answer,
                                                                                 bool isError) {
        MapStageWindiow* w = self.get();
        // Cleared on success and on failure alike, so the player can try again after an error.
        if (w) w->starting_ = false;
        DataManager* d = DM();
        if (isError || !answer) {
            // The heart taken off for the start is given back: the play never began. The
            // next user_info sets the server's count anyway.
            if (d && *heartTaken > 0 && d->IsDataExist<UserInfo>())
                if (auto u = d->GetData<UserInfo>()) {
                    u->heart += *heartTaken;
                    d->UpdateData<UserInfo>(ApiDefine::user_info, u);
                }
            return;
        }
        // The answer is stored whether or not the window still exists; only the scene change at
        // the end needs it.
        if (!d || !d->MapToPuzzleData) return;
        SetStartData(*d->MapToPuzzleData, answer, isSmallEvent, smlEventType, ratio, hearts);
        // Prefers the master row's id, then the id in the answer, and reports 0 if both are
        // missing.
        const int stageID = d->MapToPuzzleData->StageMasterData ? d->MapToPuzzleData->StageMasterData->stage_id
                                                                 : (answer->stage ? answer->stage->stage_id : 0);
        Analytics("start_mission_normal");
        Analytics(engine::text::Format("start_mission_normal_{0}", stageID));
        if (w) w->GoToPuzzle();
    };
    Connections().PuzzleStart(*m_StageData, dm->MapToPuzzleData->SelectItems, onAnswer, valueUseHeart);
    // Measures what the request took from the stored record: 5 hearts before and 4 after give 1 to
    // hand back on failure. The shared pointer lets onAnswer see this value although it was
    // created before the call.
    if (auto after = User()) *heartTaken = std::max(0, heartsBefore - after->heart);
}

void MapStageWindiow::StartWithoutServer() {
    DataManager* dm = DM();
    if (!dm || !dm->MapToPuzzleData) return;
    dm->myOrvaneEventCount = 2;
    MapToPuzzleData& m = *dm->MapToPuzzleData;
    m.SetTestStageID(m_StageData->stage_id, myIsOrvaneEvent);
    std::shared_ptr<CharacterList> partner;
    // Offline the stored list keeps the take-along choice, and this start uses it as the
    // server's start and finish would.
    if (IsLocal()) partner = MapTakeCatWindow::TakeCatIntoPuzzleLocally();
    else if (auto cats = Cats())
        for (const auto& c : *cats)
            if (c && c->is_set) {
                // The first cat that is set is the one taken along, as in TakeCatChangeIcon.
                partner = c;
                break;
            }
    if (partner) {
        // A new record is built from the cat's values, so later changes to it do not reach the
        // stored cat list.
        auto chara = std::make_shared<PuzzleStart::Chara>();
        chara->id = partner->master_id;
        chara->bonus_level = partner->bonus_level;
        chara->exp = partner->exp;
        chara->level = partner->level;
        m.PuzzleStartData->chara = chara;
    } else if (IsLocal()) {
        // A retry keeps the record of the play before, whose treat is used up.
        m.PuzzleStartData->chara = nullptr;
    }
    GoToPuzzle();
}

// Last step of both starts; the start data must already be in MapToPuzzleData.
void MapStageWindiow::GoToPuzzle() {
    LocalData::PuzzleCountForAdvertisement();
    // Taken before the window closes, because the fade is started after that.
    BaseUIManager* ui = Manager();
    CloseWindow();
    if (SoundManager* sound = SoundManager::Instance()) sound->BGMFabeOut();
    // Captures nothing, so it can run from the fade after this window is gone. Without a manager
    // the scene changes at once.
    auto change = [] {
        if (SceneSwitch* s = SceneSwitch::Instance()) s->ChangeScene(SceneSwitch::SceneID::Puzzle, nullptr);
    };
    if (ui) ui->FadeIn(change);
    else change();
}

// --- the other buttons ------------------------------------------------------------------------

void MapStageWindiow::OnClick_Close() {
    CloseWindow();
    SceneSwitch* s = SceneSwitch::Instance();
    // On the map closing the window is all there is to do.
    if (!s || s->NowScene() != SceneSwitch::SceneID::Puzzle) return;
    // The retry window stands in the puzzle scene: giving up goes back to the island.
    auto change = [] {
        if (SceneSwitch* sw = SceneSwitch::Instance()) sw->ChangeScene(SceneSwitch::SceneID::Map, nullptr);
    };
    if (PuzzleUIManager* ui = PuzzleUIManager::Instance()) ui->FadeIn(change);
    else change();
}

// Same effect as the close button, including the return to the map from the puzzle scene.
void MapStageWindiow::OnClickBackButton() {
    OnClick_Close();
    WindowBase::OnClickBackButton();
}

void MapStageWindiow::OnClickBackButtonCantUse() {
    // Closes nothing; the press is handed to the tutorial handling instead.
    if (BaseUIManager* ui = Manager()) ui->OnClickBackInTutorial();
    WindowBase::OnClickBackButtonCantUse();
}

void MapStageWindiow::OnClick_HardMode() {
    PendingWindowNotice::Open(Manager(), "HardModeWindow", std::make_shared<HardModeWindow::Para>());
    CloseWindow();
}

void MapStageWindiow::OnClick_Reset() {
    // Only a cat puzzle's score can be reset.
    if (Category() != PuzzleCategory::CatPuzzle) return;
    engine::Ref<MapStageWindiow> self(this);
    PendingWindowNotice::Open(Manager(), "ScoreResetWindow",
                              std::make_shared<ToScoreResetWindowPara>(para->StageData, [self](std::shared_ptr<StageList> s) {
                                  if (MapStageWindiow* w = self.get()) w->OnScoreReset(std::move(s));
                              }));
}

void MapStageWindiow::OnScoreReset(std::shared_ptr<StageList> stage) {
    // The answer must be for the stage on show: if category, event or stage id differs, it is
    // logged and dropped, and the window keeps its data.
    if (!stage || stage->category != m_StageData->category || stage->event_id != m_StageData->event_id ||
        stage->stage_id != m_StageData->stage_id) {
        engine::Log::Error("Stage Data is Wrong!");
        return;
    }
    m_StageData = stage;
    // The parameter has to be brought up to date as well, because UpdateMissionView reads the
    // target score from para first and would otherwise show the old missions.
    para->UpDateStageData(stage);
    UpdateMissionView();
}

void MapStageWindiow::OnClick_SetUseHeart() {
    if (Category() != PuzzleCategory::CatPuzzle) return;
    engine::Ref<MapStageWindiow> self(this);
    PendingWindowNotice::Open(Manager(), "SetHeartBonusWindow",
                              std::make_shared<ToSetHeartBonusWindowPara>(valueUseHeart, [self](int hearts, int ratio) {
                                  if (MapStageWindiow* w = self.get()) w->OnHeartSetting(hearts, ratio);
                              }));
}

void MapStageWindiow::OnHeartSetting(int hearts, int ratio) {
    // Nothing is charged here. A choice of 3 hearts changes the text, makes CheckPuzzleStart ask
    // for 3 and goes out with the start request.
    valueUseHeart = hearts;
    ratioHeartBonus = ratio;
    if (txtUseHeart) txtUseHeart->text = engine::text::Format(TEXT_USE_HEART, valueUseHeart);
}

void MapStageWindiow::OnPointerUp_Slider() { UpdateMissionView(); }

void MapStageWindiow::OnCloseAniEnd() {
    // Counterpart of AddListener in OnOpenBeforeAni. Without it the event manager would go on
    // calling a closed window.
    EventManager::Instance()->RemoveListener(this, &MapStageWindiow::OnApiUpdate);
    WindowBase::OnCloseAniEnd();
}
