/*
 * Drives the island display: opening fills the widgets from the data store, then store update
 * events redraw the parts they touch while the frame update runs the heart countdown. When that
 * countdown reaches zero the user record is requested, and a user_info event then redraws the
 * header and works out the next due time. The shown heart and coin texts double as state, since
 * they are parsed back to judge the maximum and a rise in coins. Many button handlers first ask
 * the shared gate, then open a window through the island's manager. Server callbacks hold engine
 * references and test them before touching a window.
 */
#include "game/meta/MapMainWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/DateTime.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/net/ServerTime.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/SchedulerData.h"
#include "game/data/requests/StageList.h"
#include "game/data/requests/TitleInitData.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/data/store/DataUpdateEventArgs.h"
#include "game/debug/InspectorField.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/params/ToAllClearWindowPara.h"
#include "game/framework/ui/params/ToBigEventWindowPara.h"
#include "game/framework/ui/params/ToCollectionWindowPara.h"
#include "game/framework/ui/params/ToSmallEventWindowPara.h"
#include "game/framework/ui/params/ToStageWindowPara.h"
#include "game/framework/ui/params/ToStarShortageWindowPara.h"
#include "game/framework/ui/params/ToTaskWindowPara.h"
#include "game/framework/util/GlobalSettings.h"
#include "game/island/CharaManager.h"
#include "game/island/Character.h"
#include "game/meta/CatTouchTips.h"
#include "game/meta/EventInfoListData.h"
#include "game/meta/EventTypes.h"
#include "game/meta/MapUIManager.h"
#include "game/meta/MessageCheckStatusData.h"
#include "game/meta/MessageReceiveData.h"
#include "game/meta/PresentCount.h"
#include "game/meta/TaskListData.h"
#include "game/services/PaymentCreditPersonalData.h"
#include "game/services/ToWebViewWindowPara.h"

#include <cmath>

LUMORA_REGISTER(MapMainWindow);

namespace {

DataManager* DM() { return DataManager::Instance(); }
// False also when there is no store at all, so code that passes this test must still check the
// store for null.
bool IsLocal() { return DM() && DM()->IsUseLocalData(); }

std::shared_ptr<UserInfo> User() {
    DataManager* dm = DM();
    return dm && dm->IsDataExist<UserInfo>() ? dm->GetData<UserInfo>() : nullptr;
}

// The server clock's now; the device's when no answer has set it yet.
DateUtils::DateTime ServerNow() {
    DataManager* dm = DM();
    if (dm && dm->IsDataExist<ServerTime>())
        if (auto clock = dm->GetData<ServerTime>()) return clock->CulculatedNow();
    return DateUtils::GetCurrentTime();
}

// "1,234" read back as 1234; anything unreadable as 0.
int ParseShown(const std::string& text) {
    int value = 0;
    bool any = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            any = true;
        } else if (c != ',') {
            // Any other character ends the number but keeps the digits before it: "12a3" gives 12.
            // "MAX" and "-5" give 0, because they stop before a first digit.
            break;
        }
    }
    return any ? value : 0;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

// Null for a missing parent as well as a missing child, so callers can look up a template's
// optional children without testing the parent first.
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

// The singleton comes first, then the manager this window belongs to. The cast gives null when
// that manager is of another type, so the handlers test the result before using it.
MapUIManager* MapMainWindow::UI() const {
    MapUIManager* ui = MapUIManager::Instance();
    return ui ? ui : dynamic_cast<MapUIManager*>(Manager());
}

// --- opening -------------------------------------------------------------------------------

void MapMainWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    using engine::text::Localization;
    TITLE_NEWS = Localization::Get("お知らせ一覧");
    TITLE_BACK_TITLE = Localization::Get("タイトルに戻る");
    TEXT_BACK_TITLE = Localization::Get("タイトルに戻りますか");
    TITLE_RULE_STAR = Localization::Get("星の入手方法");
    TITLE_EVENT_CLOSE = Localization::Get("公開期間は終了しました");
    TITLE_ADVERTISE = Localization::Get("動画をみよう");
    TEXT_ADVERTISE = Localization::Get("動画を最後までみると 報酬をもらえるよ");
    // Offline nothing waits for the server: the buttons work from the start.
    state = IsLocal() ? State::CanOpenWindow : State::CantOpenWindow;

    // Hidden before the setup steps run, because those can return early when their data is
    // missing. The event button, for example, stays hidden during the first tutorial because
    // SetupEventButton leaves without touching it.
    SetActive(btnEvent, false);
    SetActive(PresentNumber, false);
    SetActive(btnOnlySale, false);
    SetActive(btnPlayGame, true);
    // Must be fetched before SetupEventButton, which draws from it. The same record later serves
    // OnClick_Event; update events do not fetch it again.
    m_EventData = DM() ? DM()->CurrentEventData<EventInfoListData>() : nullptr;

    SetupHeader(true);
    SetupStageID();
    SetupPresentBadge();
    SetupBottleMail();
    SetupSaleButtons();
    SetupEventButton();
    SetupTaskFlag();
    SetupVideoButton();

    EventManager* bus = EventManager::Instance();
    // Removing first keeps a single registration when the window is opened again without having
    // been closed; otherwise each event would be handled twice.
    bus->RemoveListener(this, &MapMainWindow::OnDataUpdate);
    bus->AddListener(this, &MapMainWindow::OnDataUpdate);
    listening_ = true;
    // A heart request left from an earlier opening must not hold up this opening's countdown.
    isBusy = false;

    const bool testMode = InspectorField::Values && InspectorField::Values->IsInTestMode;
    SetActive(testUIBtn, testMode);
    // The test panel is only ever switched off here; in test mode it keeps the state it had.
    if (!testMode) SetActive(testUI, false);
    if (CatTouchTips* tips = catTouchTips.get()) tips->Init();
}

void MapMainWindow::OnCloseAniEnd() {
    if (listening_) EventManager::Instance()->RemoveListener(this, &MapMainWindow::OnDataUpdate);
    listening_ = false;
    WindowBase::OnCloseAniEnd();
}

// Covers a window destroyed before its closing animation ended. The listening_ flag keeps the
// listener from being removed a second time after OnCloseAniEnd, and the bus is tested because it
// may already be gone at teardown.
void MapMainWindow::OnDestroy() {
    if (listening_ && EventManager::Instance()) EventManager::Instance()->RemoveListener(this, &MapMainWindow::OnDataUpdate);
    listening_ = false;
    WindowBase::OnDestroy();
}

// --- header --------------------------------------------------------------------------------

int MapMainWindow::ShownHeart() const { return numHeart ? ParseShown(numHeart->text) : 0; }

void MapMainWindow::SetupHeader(bool isInit) {
    auto user = User();
    if (!user) return;
    DataManager* dm = DM();
    // Read before the label is overwritten, since the label is the only record of the old balance.
    // With "1,200" shown and 1500 stored the coin sound plays; an equal or lower balance stays
    // silent.
    const int coinsShown = numCoin ? ParseShown(numCoin->text) : 0;
    // Must be written before GetTimeRecover is called below, because that compares the shown
    // number, not the record, with the heart maximum.
    if (numHeart) numHeart->text = std::to_string(user->heart);
    // The grouping must stay one that ParseShown can read back: 1234 is shown as "1,234" and
    // parsed to 1234 at the next update.
    if (numCoin) numCoin->text = engine::text::Format("{0:#,0}", user->coin);
    if (numStar) numStar->text = engine::text::Format("{0:#,0}", user->star);
    if (user->heart < dm->MaxNumberHeart()) {
        if (auto last = ServerTime::ParseServerDate(user->last_heart_recover_date)) {
            const std::int64_t interval = dm->Config() ? dm->IntervalRecoverHeart() : 0;
            // The next heart is due one interval after the last recovery, with the interval's
            // seconds turned into ticks: 600 seconds after 12:00:00 gives 12:10:00. Without a
            // config the interval is 0, so the heart counts as due at once. An unreadable date
            // leaves the earlier due time in place.
            next_recover_date = DateUtils::DateTime{last->Ticks + interval * DateUtils::DateTime::TicksPerSecond, last->Kind};
        }
    } else {
        heartRecoverTime = 0;
    }
    if (txtTimeHeart) txtTimeHeart->text = GetTimeRecover();
    if (!isInit && coinsShown < user->coin)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SE::GetCoin, false);
}

std::string MapMainWindow::TimeText(float secondsLeft) {
    // Negative values count as zero and fractions are cut off, so 125.9 shows as 02:05. Minutes
    // are not carried into hours: 3725 seconds shows as 62:05.
    const int whole = secondsLeft > 0 ? static_cast<int>(secondsLeft) : 0;
    return engine::text::Format(TEXT_TIME, whole / 60, whole % 60);
}

// Besides building the text, this refreshes heartRecoverTime, which UpdateHeartCountdown tests
// right after the call. At the heart maximum it returns early and leaves that field alone.
std::string MapMainWindow::GetTimeRecover() {
    DataManager* dm = DM();
    if (!dm || ShownHeart() >= dm->MaxNumberHeart()) return TEXT_HEART_MAX;
    const std::int64_t ticks = next_recover_date.Ticks - ServerNow().Ticks;
    // A due time already past gives 0 rather than a negative value. The division is done in
    // double, so a large tick count loses no precision before the result is narrowed to float.
    heartRecoverTime = ticks > 0 ? static_cast<float>(static_cast<double>(ticks) / DateUtils::DateTime::TicksPerSecond) : 0.0f;
    return TimeText(heartRecoverTime);
}

// Called at opening only; OnDataUpdate does not redraw the stage number.
void MapMainWindow::SetupStageID() {
    if (!txtStageID) return;
    DataManager* dm = DM();
    int id = 1;
    // Offline the stage moves on with each win too (the local finish), so the number
    // follows the current main stage there as well; without one it stays 1.
    if (dm && dm->MainStageData) id = dm->MainStageData->stage_id;
    else if (!IsLocal() && dm && dm->IsDataExist<TitleInitData>()) id = dm->GetData<TitleInitData>()->max_main_stage_id;
    txtStageID->text = std::to_string(id);
}

void MapMainWindow::SetupPresentBadge() {
    DataManager* dm = DM();
    auto count = dm && dm->IsDataExist<PresentCount>() ? dm->GetData<PresentCount>() : nullptr;
    // A missing record and a count of zero are treated alike: the badge is hidden and its label is
    // left untouched.
    const bool show = count && count->count > 0;
    SetActive(PresentNumber, show);
    if (show)
        if (engine::GameObject* label = Child(PresentNumber.get(), "Text"))
            if (auto* t = label->GetComponent<engine::Text>()) t->text = std::to_string(count->count);
}

void MapMainWindow::SetupBottleMail() {
    DataManager* dm = DM();
    if (!dm) return;
    const BottleMailStatus status = dm->StatusBottleMail<MessageCheckStatusData>();
    // myDisable_BottleMail starts as true, so having mail is not enough to show the button; the
    // flag must be cleared as well.
    const bool show = status != BottleMailStatus::CantGet && !myDisable_BottleMail;
    SetActive(btnBottleMail, show);
    // The icon grid arranges its children again when it is switched off and on.
    if (engine::GridLayoutGroup* grid = graidLayoutGroupIcons.get()) {
        grid->SetEnabled(false);
        grid->SetEnabled(true);
    }
    // The grid is rearranged before this return, because hiding the button changes the layout just
    // as showing it does.
    if (!show) return;
    // The animator sits on the button's first child. It is looked up once and kept in
    // aniBottleMail for later calls.
    if (!aniBottleMail && btnBottleMail && btnBottleMail->transform()->childCount() > 0)
        aniBottleMail = btnBottleMail->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
    if (!aniBottleMail) {
        engine::Log::Error("Miss Getting Animator!");
        return;
    }
    // Only the unread and read states drive the animation. Any other state that still shows the
    // button is logged and leaves the animator as it was.
    if (status == BottleMailStatus::Unread) aniBottleMail->SetBool(NAME_ANI_MAIL, true);
    else if (status == BottleMailStatus::read) aniBottleMail->SetBool(NAME_ANI_MAIL, false);
    else engine::Log::Error("Cant't Get Mail!");
}

void MapMainWindow::SetupSaleButtons() {
    DataManager* dm = DM();
    // Without scheduler data both buttons keep their present state, rather than being hidden.
    if (IsLocal() || !dm || !dm->IsDataExist<SchedulerData>()) return;
    auto s = dm->GetData<SchedulerData>();
    if (!s) return;
    const auto now = ServerNow();
    // The empty test comes first, so an absent end date hides the button without CoinSaleEnd being
    // called. The comparison includes the end itself: at exactly the end time the sale still
    // counts as running.
    SetActive(btnSale, !s->coin_sale_end.empty() && now <= s->CoinSaleEnd());
    SetActive(btnOnlySale, !s->personal_sale_end.empty() && now <= s->PersonalSaleEnd());
}

void MapMainWindow::SetupEventButton() {
    DataManager* dm = DM();
    if (!dm) return;
    if (dm->IsFirstTutorial() != KindTutorial::None) {
        engine::Log::Info("Now On Tutorual!");
        return;
    }
    // One read of the period: the button and its icon agree even across a boundary.
    const CurrentEventState st = m_EventData ? m_EventData->State() : CurrentEventState::Close;
    if (st == CurrentEventState::Close) {
        SetActive(btnEvent, false);
        return;
    }
    std::string name;
    // m_EventData cannot be null here, since a missing record was turned into Close above and
    // Close has already returned.
    switch (m_EventData->evntType()) {
        case LumoraProject::EventType::BigEvent:
        case LumoraProject::EventType::MiddleEvent: name = "map_big_event_icon"; break;
        case LumoraProject::EventType::SmallEvent: {
            const auto sub = m_EventData->smlEventType();
            // The two ranking kinds share the score icon; every other small event gets the bomb
            // icon.
            name = sub == SmallEventType::RankingScore || sub == SmallEventType::RankingScoreTotal
                       ? "map_small_event_score_icon"
                       : "map_small_event_bomb_icon";
            break;
        }
        default: name = "map_big_event_icon"; break;
    }
    // The ended look is a separate sprite with the same base name: "map_big_event_icon" becomes
    // "map_big_event_icon_end".
    if (st == CurrentEventState::OnlyInfo) name += "_end";
    auto sprite = ResourcesLoader::Instance()->LoadSprite(name, ObjData::BUNDLE_PATH_ICONS(), ResourcesLoader::Type::MapResources);
    // If the sprite cannot be loaded the images keep what they had, and the button is still shown.
    if (sprite) {
        if (eventBtnImage1) eventBtnImage1->sprite = sprite;
        if (eventBtnImage2) eventBtnImage2->sprite = sprite;
    }
    SetActive(btnEvent, true);
    if (engine::GameObject* open = Child(btnEvent.get(), "open_Event")) open->SetActive(st == CurrentEventState::Open);
    if (engine::GameObject* end = Child(btnEvent.get(), "end_Event")) end->SetActive(st == CurrentEventState::OnlyInfo);
}

void MapMainWindow::SetupTaskFlag() {
    DataManager* dm = DM();
    if (!aniButtonTask || !dm) return;
    bool catStory = false;
    // The list is a new one: held here, it lives through the whole walk.
    if (auto tasks = dm->IsListExist<TaskListData>() ? dm->GetDataList<TaskListData>() : nullptr)
        for (const auto& t : *tasks)
            // A cat task (2) whose action is a story (2).
            if (t && t->category == 2 && t->action_type == 2) catStory = true;
    // Written when false too, so the story animation stops once the last matching task has left
    // the list. One match is enough to turn it on.
    aniButtonTask->SetBool(NAME_TASK_ANI_FLAG, catStory);
}

void MapMainWindow::SetupVideoButton() {
    // Cleared until the server answers, so a waiting time from an earlier opening is not taken as
    // current.
    myIsTimeCheck = false;
    SetActive(myBtn_VideoAds, false);
    RequestAdTime();
}

void MapMainWindow::RequestAdTime() {
    if (IsLocal()) return;
    // The answer can arrive after the window is gone, so the callback holds an engine reference
    // and gives up when it no longer resolves.
    engine::Ref<MapMainWindow> self(this);
    Connections().GetAdTime([self](std::int64_t millis) {
        MapMainWindow* w = self.get();
        if (!w) return;
        w->myIsTimeCheck = true;
        // The answer is in milliseconds and the timer in seconds: 90500 becomes 90.5.
        w->myTimer = static_cast<float>(millis) / 1000.0f;
        w->UpdateVideoButton();
    });
}

// --- every frame ---------------------------------------------------------------------------

void MapMainWindow::Update() {
    // Only the opened display keeps its header current.
    if (!IsOpen()) return;
    UpdateHeartCountdown();
    UpdateVideoButton();
}

void MapMainWindow::UpdateHeartCountdown() {
    DataManager* dm = DM();
    // While a request is outstanding the label is not redrawn either, which is what keeps the
    // 00:00 on screen until the answer comes.
    if (!dm || IsLocal() || isBusy || ShownHeart() >= dm->MaxNumberHeart()) return;
    // Needed for more than the text: the call also sets the heartRecoverTime tested below.
    if (txtTimeHeart) txtTimeHeart->text = GetTimeRecover();
    if (apiIntervals > 0) {
        // Reached only in frames that pass the isBusy test, so the wait starts when the answer
        // arrives, not when the request is sent. The countdown text goes on being redrawn during
        // it.
        apiIntervals -= engine::Time::deltaTime();
        return;
    }
    if (heartRecoverTime > 0) return;
    // A heart is due: ask the server for it, at most once per maxApiIntervals after
    // each answer, showing 00:00 meanwhile.
    if (txtTimeHeart) txtTimeHeart->text = engine::text::Format(TEXT_TIME, 0, 0);
    // Both fields are set before the request goes out. If the answer were delivered within the
    // call itself, setting isBusy afterwards would leave it true and stop the countdown.
    isBusy = true;
    apiIntervals = maxApiIntervals;
    engine::Ref<MapMainWindow> self(this);
    Connections().GetUserInfo(
        [self](std::shared_ptr<UserInfo> user, bool isError) {
            // The record is stored even when this window is gone. An error leaves the store and
            // the due time as they were, so the heart is still due and is asked for again after
            // the wait.
            if (!isError && user) DataManager::Instance()->UpdateData<UserInfo>(ApiDefine::user_info, user);
            // Cleared on errors as well; otherwise one failed request would end the polling for
            // the rest of this opening.
            if (MapMainWindow* w = self.get()) w->isBusy = false;
        },
        false);
}

void MapMainWindow::UpdateVideoButton() {
    // The rewarded video is not part of this build's advert manager: with no video
    // loaded the button stays hidden, as it does before the time to the next one is in.
    constexpr bool rewardVideoLoaded = false;
    const bool show = rewardVideoLoaded && myIsTimeCheck;
    // This runs every frame, so the object is switched only when its state really differs.
    if (myBtn_VideoAds && myBtn_VideoAds->activeSelf() != show) myBtn_VideoAds->SetActive(show);
    if (!show) return;
    if (myTimer > 0) {
        const int s = static_cast<int>(myTimer);
        if (myLbl_AdsTimer) {
            myLbl_AdsTimer->gameObject()->SetActive(true);
            myLbl_AdsTimer->text = engine::text::Format("{0:D2}:{1:D2}:{2:D2}", s / 3600, s / 60 % 60, s % 60);
        }
        myTimer -= engine::Time::deltaTime();
        if (myAnim_AdsBtn) myAnim_AdsBtn->Play("AdsButton_idle");
    } else {
        if (myLbl_AdsTimer) myLbl_AdsTimer->gameObject()->SetActive(false);
        if (myAnim_AdsBtn) myAnim_AdsBtn->Play("AdsButton");
    }
}

// --- data updates --------------------------------------------------------------------------

void MapMainWindow::OnDataUpdate(const DataUpdateEventArgs& e) {
    switch (e.Api) {
        // Passing false lets the coin sound play when the balance has risen since the header was
        // last drawn.
        case ApiDefine::user_info: SetupHeader(false); break;
        case ApiDefine::present_count: SetupPresentBadge(); break;
        case ApiDefine::task_list: SetupTaskFlag(); break;
        case ApiDefine::message_check_status:
        case ApiDefine::user_tutorial_status: SetupBottleMail(); break;
        default: break;
    }
    // Outside the switch, so every update event compares the sale ends with the clock again. This
    // is how a sale that ended while the window is open loses its button.
    SetupSaleButtons();
}

void MapMainWindow::ShowCatTouchTips(int catID) {
    CatTouchTips* tips = catTouchTips.get();
    CharaManager* charas = engine::FindObjectOfType<CharaManager>();
    if (!tips || !charas) return;
    // Empty entries are skipped and the first cat with the id gets the bubble. An id that is not
    // on the island shows nothing.
    for (const auto& c : charas->AllChara)
        if (Character* chara = c.get(); chara && chara->CharaID == catID) {
            tips->Show(chara);
            return;
        }
}

// --- buttons -------------------------------------------------------------------------------

void MapMainWindow::OnClick_AddHeart() {
    if (!CanOpenWindow()) return;
    if (MapUIManager* ui = UI()) ui->OpenOrPlaceholder("MapBuyHeartWindow");
}

void MapMainWindow::OnClick_AddCoin() {
    if (!CanOpenWindow()) return;
    if (MapUIManager* ui = UI()) ui->OpenPurchaseWindow(ObjKind::KIND_CREDIT);
}

// The gate is tested inside OnClick_AddCoin, so it needs no test of its own here.
void MapMainWindow::OnClick_Sale() { OnClick_AddCoin(); }

void MapMainWindow::OnClick_Event() {
    if (!CanOpenWindow() || !m_EventData) return;
    MapUIManager* ui = UI();
    if (!ui) return;
    // Read again at the click, because the period may have ended since the button was drawn. A
    // closed event gets a notice with its end time instead of the event window.
    const CurrentEventState st = m_EventData->State();
    if (st == CurrentEventState::Close) {
        const auto end = ServerTime::ParseServerDate(m_EventData->to_date);
        // An unreadable end date falls back to a default DateTime, so the notice still opens.
        const auto c = end ? end->Calendar() : engine::text::DateTime{};
        const std::string text = engine::text::Format(
            engine::text::Localization::Get("終了時間 {0}年{1}月{2}日{3}時{4}分 . 次回イベントをお待ちください!"),
            c.year, c.month, c.day, c.hour, c.minute);
        ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(TITLE_EVENT_CLOSE, text, TextWindowType::ButtonOK,
                                                                NoParameterDel()));
        return;
    }
    // A middle event has the big event's icon on the button but opens with the small event's
    // parameter. That parameter carries the state read above, which here is either open or
    // information only.
    switch (m_EventData->evntType()) {
        case LumoraProject::EventType::BigEvent:
            ui->OpenEventWindow(m_EventData, std::make_shared<ToBigEventWindowPara>(
                                                 ToBigEventWindowPara::EventState::NowEvent, false));
            break;
        case LumoraProject::EventType::SmallEvent:
        case LumoraProject::EventType::MiddleEvent:
            ui->OpenEventWindow(m_EventData, std::make_shared<ToSmallEventWindowPara>(st));
            break;
        default: break;
    }
}

void MapMainWindow::OnClick_Present() {
    if (!CanOpenWindow()) return;
    if (MapUIManager* ui = UI()) ui->OpenOrPlaceholder("MapPresentWindow");
}

void MapMainWindow::OnClick_News() {
    if (!CanOpenWindow()) return;
    // A missing user record does not stop the news from opening; the page address is then built
    // with an empty id.
    auto user = User();
    if (MapUIManager* ui = UI())
        ui->OpenOrPlaceholder("WebViewWindow", std::make_shared<ToWebViewWindowPara>(
                                                   TITLE_NEWS, GlobalSettings::GetWebPageURL(
                                                                   WebViewKind::News, user ? user->crypted_user_id : "")));
}

void MapMainWindow::OnClick_Task() {
    if (!CanOpenWindow()) return;
    MapUIManager* ui = UI();
    if (!ui) return;
    ui->OpenTaskList();
    // The tutorial window is closed after the task list has been asked for, and only when the gate
    // let the click through.
    ui->CloseTutorialWindow();
}

void MapMainWindow::OnClick_Collection() {
    if (!CanOpenWindow()) return;
    if (MapUIManager* ui = UI())
        ui->OpenOrPlaceholder("CollectionWindow", std::make_shared<ToCollectionWindowPara>(
                                                      PlayerKind::User, std::vector<std::shared_ptr<CollectionListData>>{}));
}

void MapMainWindow::OnClick_CatInfo() {
    if (!CanOpenWindow()) return;
    if (MapUIManager* ui = UI()) ui->OpenOrPlaceholder("MapCatInfoWindow");
}

void MapMainWindow::OnClick_Menu() {
    if (!CanOpenWindow()) return;
    if (MapUIManager* ui = UI()) ui->OpenOrPlaceholder("MapMenuWindow");
}

void MapMainWindow::OnClick_Puzzle() {
    if (!CanOpenWindow()) return;
    MapUIManager* ui = UI();
    DataManager* dm = DM();
    if (!ui || !dm) return;
    // No current main stage means there is nothing left to play, so the all-clear window opens in
    // place of the stage window.
    if (dm->MainStageData) {
        ui->OpenOrPlaceholder("MapStageWindiow", std::make_shared<ToStageWindowPara>(
                                                     dm->MainStageData, ToStageWindowPara::From::Map, false));
    } else {
        ui->OpenOrPlaceholder("AllClearWindow",
                              std::make_shared<ToAllClearWindowPara>(engine::text::Localization::Get(TEXT_NO_STAGE), true));
    }
    ui->CloseTutorialWindow();
}

void MapMainWindow::OnClick_BottleMail() {
    if (!CanOpenWindow()) return;
    DataManager* dm = DM();
    MapUIManager* ui = UI();
    // Tested again although the button is hidden in this state, because the handler is also
    // entered from the tutorial's callback.
    if (!dm || !ui || dm->StatusBottleMail<MessageCheckStatusData>() == BottleMailStatus::CantGet) return;
    if (dm->IsTutorial(static_cast<int>(KindTutorial::BottleMail))) {
        engine::Ref<MapMainWindow> self(this);
        // The callback enters this handler again from the top, so the gate and the mail status are
        // checked afresh. The mail is fetched on that pass only if the tutorial is no longer
        // pending.
        ui->OpenTutorial(KindTutorial::BottleMail, [self] {
            if (MapMainWindow* w = self.get()) w->OnClick_BottleMail();
        }, true);
        return;
    }
    // Placed after the tutorial branch, so the tutorial can still be opened offline; only the
    // server request is left out.
    if (IsLocal()) return;
    engine::Ref<MapUIManager> uiRef(ui);
    Connections().GetMessageReceive([uiRef](std::shared_ptr<MessageReceiveData> data, bool isError) {
        if (isError) return;
        // Stored before the window is opened, so the message is already in the data store when the
        // window starts. The store is updated even if the manager is gone by then.
        DataManager::Instance()->SetData<MessageReceiveData>(data);
        if (MapUIManager* u = uiRef.get()) u->OpenOrPlaceholder("MapBottleMailWindow");
    });
}

void MapMainWindow::OnClick_PlayGame() {
    if (!CanOpenWindow()) return;
    if (MapUIManager* ui = UI()) ui->OpenOrPlaceholder("PlayGameWindow");
}

// The gate is not asked before showing the rules. It is still tested when the player goes on to
// the puzzle, because the callback runs OnClick_Puzzle.
void MapMainWindow::OnClick_RuleStar() {
    MapUIManager* ui = UI();
    if (!ui) return;
    auto para = std::make_shared<ToStarShortageWindowPara>(TITLE_RULE_STAR);
    engine::Ref<MapMainWindow> self(this);
    para->OnCloseGoPuzzleAniEnd = [self] {
        if (MapMainWindow* w = self.get()) w->OnClick_Puzzle();
    };
    ui->OpenOrPlaceholder("MapStarShortageWindow", para);
}

void MapMainWindow::OnClick_PersonalSale() {
    DataManager* dm = DM();
    MapUIManager* ui = UI();
    auto sale = dm && dm->IsDataExist<PaymentCreditPersonalData>() ? dm->GetData<PaymentCreditPersonalData>() : nullptr;
    // Both a missing record and one with on_sales unset end here with a log entry, before the age
    // check begins.
    if (!sale || !sale->on_sales) {
        engine::Log::Error("No Sale!");
        return;
    }
    if (!ui) return;
    engine::Ref<MapUIManager> uiRef(ui);
    // Two steps must succeed in turn: the age check, then the purchase setup for personal items.
    // Each answers through a callback that tests the manager again, and a refusal or failure at
    // either step ends the chain without opening anything.
    ui->CheckAge([uiRef](bool ok) {
        MapUIManager* u = uiRef.get();
        if (!ok || !u) return;
        u->SettingPurchaseManager(ObjKind::KIND_CREDIT, PaymentItemType::PersonalItem, [uiRef](bool set) {
            if (MapUIManager* v = uiRef.get(); v && set) v->OpenOrPlaceholder("PersonalCoinSaleWindow");
        });
    });
}

// Opens without asking the gate, so it responds even while CanOpenWindow is false.
void MapMainWindow::OnClickExchangeOffice() {
    if (MapUIManager* ui = UI()) ui->OpenOrPlaceholder("MapExchangeOfficeWindow");
}

void MapMainWindow::OnClickAds() {
    MapUIManager* ui = UI();
    if (!ui) return;
    ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(TITLE_ADVERTISE, TEXT_ADVERTISE,
                                                            TextWindowType::ButtonYesAndNo, BoolParameterDel([](bool yes) {
                                                                // No rewarded video can be played in this build.
                                                                if (yes) engine::Log::Info("reward video: none loaded");
                                                            })));
}

void MapMainWindow::OnClickBackButton() {
    MapUIManager* ui = UI();
    // During a story the display is hidden but still the newest window, and during a fade
    // the way back may already be on; neither is the moment for the question.
    if (!ui || ui->IsStoryPlay() || ui->IsInFade()) return;
    // The answer handler needs only the manager, so it holds a reference to that and nothing of
    // this window.
    engine::Ref<MapUIManager> uiRef(ui);
    ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(
        TITLE_BACK_TITLE, TEXT_BACK_TITLE, TextWindowType::ButtonYesAndNo, BoolParameterDel([uiRef](bool yes) {
            MapUIManager* u = uiRef.get();
            if (!yes || !u) return;
            // The scene change is handed to the fade as its callback rather than made at once. It
            // captures nothing and looks up the scene switch when it runs, so it does not depend
            // on this window or the manager still existing.
            u->FadeIn([] {
                if (SceneSwitch* sw = SceneSwitch::Instance()) sw->ChangeScene(SceneSwitch::SceneID::Title, nullptr);
            });
        })));
}
