/*
 * Turns a tap on a task into a notice opened at once or a continuation that waits for the window
 * to close. ClickItem picks the branch, a SetAniEnd method stores a lambda in newPara, and
 * CloseWindow leads to OnCloseAniEnd, which takes the lambda out and runs it. So newPara has to be
 * filled before the close ends; opening the window or pressing close replaces it with an empty
 * parameter. While open, the window also listens for data updates and rebuilds its list when a new
 * task list arrives.
 */
#include "game/meta/MapTaskWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/StageList.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/data/store/KindTutorial.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/params/ToAllClearWindowPara.h"
#include "game/framework/ui/params/ToStageWindowPara.h"
#include "game/framework/ui/params/ToStarShortageWindowPara.h"
#include "game/framework/ui/params/ToStartAdventureWindowPara.h"
#include "game/framework/ui/params/ToTaskWindowPara.h"
#include "game/island/CatStatus.h"
#include "game/island/MapManager.h"
#include "game/meta/HardModeWindow.h"
#include "game/meta/MapMainWindow.h"
#include "game/meta/MapStageWindiow.h"
#include "game/meta/PendingWindowNotice.h"
#include "game/puzzle/PuzzleCategory.h"

#include <string>

LUMORA_REGISTER(MapTaskWindow);

namespace {

// The heads-up display's text for a player who has cleared every main stage.
std::string TextNoStage() { return engine::text::Localization::Get(MapMainWindow::TEXT_NO_STAGE); }

// Without a DataManager the answer is false, so the tutorial branches below are skipped rather
// than entered.
bool IsTutorial(KindTutorial kind) {
    DataManager* dm = DataManager::Instance();
    return dm && dm->IsTutorial(static_cast<int>(kind));
}

// The stage window over the island for a stage of the task.
void OpenStageWindow(const std::shared_ptr<StageList>& stage) {
    BaseUIManager* ui = BaseUIManager::Instance();
    // Runs after an animation or a tutorial has ended, so the manager is looked up again here
    // instead of being captured earlier.
    if (!ui || !stage) return;
    ui->Open<MapStageWindiow>(std::make_shared<ToStageWindowPara>(stage, ToStageWindowPara::From::Map, false));
}

}  // namespace

void MapTaskWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    isOpen = false;
    // Drops a continuation left from an earlier opening, so closing this time cannot replay it.
    newPara = std::make_shared<WindowParameter>();
    DataManager* dm = DataManager::Instance();
    std::shared_ptr<StageList> mainStage = dm ? dm->MainStageData : nullptr;
    // The rule button is hidden up to main stage 9 and shown from stage 10. With no current main
    // stage it is shown too, since that is how a player who has cleared them is stored.
    if (objBtnRule) objBtnRule->SetActive(!mainStage || mainStage->stage_id > 9);

    // A null or differently typed parameter gives a null para, and the list is then told that the
    // task is not new.
    auto para = std::dynamic_pointer_cast<ToTaskWindowPara>(p);
    engine::Ref<MapTaskWindow> self(this);
    // Init hands over the tap callback once per opening; Setup alone is repeated when a new task
    // list arrives, so the callback has to be in place first.
    if (TaskList* list = m_TaskList.get()) {
        list->Init(
            [self](std::shared_ptr<TaskListData> data) {
                if (MapTaskWindow* w = self.get()) w->ClickItem(std::move(data));
            },
            para && para->IsNew);
        list->Setup();
    }

    // Opened when both tutorials are still pending and the stored user has at least one star to
    // spend.
    if (IsTutorial(KindTutorial::StartStory) && IsTutorial(KindTutorial::GoTask) && dm && dm->IsDataExist<UserInfo>())
        if (auto user = dm->GetData<UserInfo>(); user && user->star > 0)
            if (BaseUIManager* ui = BaseUIManager::Instance()) ui->OpenTutorial(KindTutorial::StartStory, nullptr, false);

    // Removing first keeps a single registration even if the last opening did not reach its close
    // end; otherwise one update would run Setup twice.
    EventManager::Instance()->RemoveListener(this, &MapTaskWindow::OnCharaDataUpdate);
    EventManager::Instance()->AddListener(this, &MapTaskWindow::OnCharaDataUpdate);
    WindowBase::OnOpenBeforeAni(p);
}

void MapTaskWindow::OnOpenAniEnd() {
    WindowBase::OnOpenAniEnd();
    isOpen = true;
}

void MapTaskWindow::OnClick_Close() {
    newPara = std::make_shared<WindowParameter>();
    CloseWindow();
}

void MapTaskWindow::OnClickBackButton() {
    OnClick_Close();
    WindowBase::OnClickBackButton();
}

void MapTaskWindow::OnCloseAniEnd() {
    // An animation end that arrives while the window is not closing is ignored, so the listener
    // stays and the continuation is not used up early.
    if (!IsOpen() || !IsInCloseAni()) return;
    WindowBase::OnCloseAniEnd();
    EventManager::Instance()->RemoveListener(this, &MapTaskWindow::OnCharaDataUpdate);
    // The continuation is moved out before it runs: it may open windows, this one included, and
    // OnOpenBeforeAni overwrites newPara. The local pointer keeps the running lambda alive.
    std::shared_ptr<WindowParameter> next = std::move(newPara);
    newPara = std::make_shared<WindowParameter>();
    if (next && next->OnCloseAniEnd) next->OnCloseAniEnd();
}

void MapTaskWindow::OnCharaDataUpdate(const DataUpdateEventArgs& e) {
    if (e.Api == ApiDefine::task_list && m_TaskList) m_TaskList->Setup();
}

void MapTaskWindow::OnClick_Rule() {
    if (BaseUIManager* ui = Manager()) ui->ShowTutorialWindow(static_cast<int>(KindTutorial::HowPlayTask), nullptr, nullptr);
}

// The branches are tried in order and each one returns; a task that matches none of them falls
// through to ShowCantStart.
void MapTaskWindow::ClickItem(std::shared_ptr<TaskListData> data) {
    if (!data) return;
    BaseUIManager* ui = Manager();
    if (ui) ui->CloseTutorialWindow();
    const TaskType category = data->Category();
    // Cat tasks with a return action are kept out of the story and puzzle tests and handled by
    // their own branch further down.
    const bool catTask = category == TaskType::CatTask && !data->IsActionReturn();

    if (category == TaskType::Advertisement) {
        // The advert handler plays it; the window stays open.
        PendingWindowNotice::Open(ui, "AdvertisementsHandler", nullptr);
        return;
    }
    // can_progress splits the main tasks in two: true leads to the story here, false to the puzzle
    // branch below.
    if ((category == TaskType::MainTask && data->can_progress) ||
        (catTask && data->ActionType() == TypeCatAction::Story)) {
        SetAniEndGoADV(data);
        CloseWindow();
        return;
    }
    if ((category == TaskType::MainTask && !data->can_progress) ||
        (catTask && data->ActionType() == TypeCatAction::Puzzle)) {
        // Prepared before the payment type is looked at, because with type 1 the close comes
        // later, from the star notice, and must already find the continuation.
        SetAniEndGoPuzzle(data);
        if (data->payment_type == 1) {
            auto star = std::make_shared<ToStarShortageWindowPara>();
            // The notice opens over this window, which stays until closeTasks is called. The Ref
            // lets that call do nothing if the window is gone by then.
            engine::Ref<MapTaskWindow> self(this);
            NoParameterDel closeTasks = [self] {
                if (MapTaskWindow* w = self.get()) w->CloseWindow();
            };
            star->OnCloseGoPuzzleAniEnd = closeTasks;
            PendingWindowNotice::Open(ui, "MapStarShortageWindow", star, closeTasks);
        } else if (data->payment_type == 3) {
            CloseWindow();
        } else {
            ShowCantStart(*data);
        }
        return;
    }
    if (category == TaskType::CatTask && data->IsActionReturn()) {
        // IsActionReturn has already narrowed the action, so whatever is not ReturnAdventure is
        // taken as a return from Far.
        const CatStatus state =
            data->ActionType() == TypeCatAction::ReturnAdventure ? CatStatus::Adventure : CatStatus::Far;
        PendingWindowNotice::Open(ui, "MapStartAdventureWindow",
                                  std::make_shared<ToStartAdventureWindowPara>(data->event_id, "", state, true));
        return;
    }
    if (category == TaskType::HardMode && data->ActionType() == TypeCatAction::HardMode) {
        SetAniEndGoHardMode();
        CloseWindow();
        return;
    }
    ShowCantStart(*data);
}

void MapTaskWindow::ShowCantStart(const TaskListData& data) {
    // A tap that leads nowhere still answers the player; the log says which kind it was.
    engine::Log::Warning("MapTaskWindow : no way to start task " + std::to_string(data.task_id) + " (category " +
                         std::to_string(data.category) + ", action " + std::to_string(data.action_type) +
                         ", payment " + std::to_string(data.payment_type) + ")");
    if (BaseUIManager* ui = Manager())
        ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(engine::text::Localization::Get("タスク"),
                                                                engine::text::Localization::Get("このタスクは まだ始められません"),
                                                                TextWindowType::ButtonOK, NoParameterDel()));
}

void MapTaskWindow::SetAniEndGoADV(const std::shared_ptr<TaskListData>& data) {
    engine::Log::Info("Do Task! Category:" + std::to_string(data->category));
    newPara = std::make_shared<WindowParameter>();
    // Holds the task by shared pointer, because the list may be rebuilt between the tap and the
    // end of the animation.
    newPara->OnCloseAniEnd = [data] {
        auto play = [storyID = data->story_id] {
            // The camera is looked up when the story is about to play; if it or its MapManager is
            // missing, nothing plays.
            engine::GameObject* camera = engine::GameObject::Find("Map Camera");
            if (MapManager* map = camera ? camera->GetComponent<MapManager>() : nullptr) map->PlayADV(storyID);
        };
        DataManager* dm = DataManager::Instance();
        if (dm && dm->IsUseLocalData()) {
            play();
            return;
        }
        // The story waits for an answer that is both started and free of error. play is captured
        // by value since the answer can arrive after this lambda has returned.
        Connections().RequestTaskStart(data->category, data->event_id, data->task_id, data->payment_type,
                                       [play](bool started, bool isError) {
                                           if (started && !isError) play();
                                       });
    };
}

void MapTaskWindow::SetAniEndGoPuzzle(const std::shared_ptr<TaskListData>& data) {
    DataManager* dm = DataManager::Instance();
    switch (data->payment_type) {
        case 1:
            newPara = std::make_shared<WindowParameter>();
            newPara->OnCloseAniEnd = [] {
                DataManager* d = DataManager::Instance();
                // Read at the end of the close, not at the tap, so the stage is the one current at
                // that moment. None stored leads to the all-clear window.
                std::shared_ptr<StageList> mainStage = d ? d->MainStageData : nullptr;
                if (mainStage) {
                    OpenStageWindow(mainStage);
                    return;
                }
                PendingWindowNotice::Open(BaseUIManager::Instance(), "AllClearWindow",
                                          std::make_shared<ToAllClearWindowPara>(TextNoStage(), "", true));
            };
            break;
        case 3: {
            // Searched at the tap and captured below. The first CatPuzzle stage with the task's
            // event_id wins: for event 7, a stage of event 5 is passed over.
            std::shared_ptr<StageList> stage;
            if (dm)
                for (const auto& s : dm->SuddenStageData)
                    if (s && s->category == static_cast<int>(PuzzleCategory::CatPuzzle) && s->event_id == data->event_id) {
                        stage = s;
                        break;
                    }
            newPara = std::make_shared<WindowParameter>();
            newPara->OnCloseAniEnd = [stage] {
                if (!stage) return;  // the cat's stage is not among the stored ones
                // Once StartStory is no longer pending, a pending SuddenStory tutorial comes first
                // and its callback opens the stage; otherwise the stage opens directly.
                if (!IsTutorial(KindTutorial::StartStory) && IsTutorial(KindTutorial::SuddenStory)) {
                    if (BaseUIManager* ui = BaseUIManager::Instance())
                        ui->OpenTutorial(KindTutorial::SuddenStory, [stage] { OpenStageWindow(stage); }, true);
                    return;
                }
                OpenStageWindow(stage);
            };
            break;
        }
        // newPara is left as it was; ClickItem does not close the window for such a payment type
        // but shows the notice.
        default: engine::Log::Error("Unknown PaymentType"); break;
    }
}

void MapTaskWindow::SetAniEndGoHardMode() {
    newPara = std::make_shared<WindowParameter>();
    newPara->OnCloseAniEnd = [] {
        PendingWindowNotice::Open(BaseUIManager::Instance(), "HardModeWindow", nullptr);
    };
}
