/*
 * Opens the island's windows and runs the chain of steps that greets the player on arrival.
 * MethodOnOpenMap handles one step: if there is something to show it opens it and returns, and the
 * close end of that window starts the next step; otherwise it moves on at once. The story step is
 * resumed by WatchMainStory, polled from Update, and some steps are handed to MapManager or
 * MapTimeManager. Windows without a template are replaced by a notice that inherits their close
 * end, so the chain does not stall. Init has to run before Instance returns the manager, and the
 * main window must be open before the chain starts.
 */
#include "game/meta/MapUIManager.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/net/ApiDataManager.h"
#include "game/data/net/HTTP.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/StoryFinishData.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/requests/UserNewsPopupData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/ui/TextAndPictWindow.h"
#include "game/framework/ui/TextAndSomePictsWindow.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/UIWindowList.h"
#include "game/framework/ui/params/ToBigEventWindowPara.h"
#include "game/framework/ui/params/ToLoginBonusStampWindowPara.h"
#include "game/framework/ui/params/ToLoginBonusWindowPara.h"
#include "game/framework/ui/params/ToSmallEventWindowPara.h"
#include "game/framework/ui/params/ToTaskWindowPara.h"
#include "game/framework/ui/params/ToUserNewsWindowPara.h"
#include "game/framework/util/GlobalSettings.h"
#include "game/framework/util/Helper.h"
#include "game/island/ADVManager.h"
#include "game/island/MapManager.h"
#include "game/island/MapTimeManager.h"
#include "game/meta/EventInfoData.h"
#include "game/meta/EventInfoListData.h"
#include "game/meta/EventTypes.h"
#include "game/meta/LoginBonusData.h"
#include "game/meta/LoginBonusStampData.h"
#include "game/meta/HardModeWindow.h"
#include "game/meta/MapMainWindow.h"
#include "game/meta/MapTaskListWindow.h"
#include "game/meta/PendingWindowNotice.h"
#include "game/meta/PresentRankingRewardData.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "game/services/ToWebViewWindowPara.h"

#include <array>

LUMORA_REGISTER(MapUIManager);

namespace {

// The manager registered by the first Init; ClearAll of that same object takes it out again.
engine::Ref<MapUIManager> g_map;

// The island's own templates, then those of the task, stage and take-along windows.
constexpr std::array<const char*, 5> kTemplateFolders = {"UI/Map/", "UI/MapTask/", "UI/MapStage/", "UI/MapTakeCat/",
                                                         "UI/"};

// How often the waiting coroutines look at their flag, so a window's close or a server answer is
// noticed up to about a tenth of a second late.
constexpr float POLL_SECONDS = 0.1f;

DataManager* DM() { return DataManager::Instance(); }
// Without a DataManager the game counts as online.
bool IsLocal() { return DM() && DM()->IsUseLocalData(); }

// The record the last puzzle handed back; none before the first play.
std::shared_ptr<PuzzleToMapData> BackFromPuzzle() {
    DataManager* dm = DM();
    return dm ? dm->PuzzleToMapData : nullptr;
}
// Copies the pointers, not the records, so a change made to a record through this vector is seen
// by other holders of it. A missing list and a null one both come back empty.
template <class T>
std::vector<std::shared_ptr<T>> StoredList() {
    DataManager* dm = DM();
    if (!dm || !dm->IsListExist<T>()) return {};
    auto list = dm->GetDataList<T>();
    return list ? std::vector<std::shared_ptr<T>>(list->begin(), list->end()) : std::vector<std::shared_ptr<T>>{};
}

// A window's close end, whatever closed it (its OK, its close button or the back key).
template <class P>
std::shared_ptr<P> WithCloseEnd(std::shared_ptr<P> p, NoParameterDel onCloseAniEnd) {
    p->OnCloseAniEnd = std::move(onCloseAniEnd);
    return p;
}

}  // namespace

MapUIManager* MapUIManager::Instance() { return g_map.get(); }

// The table is indexed by the step's numeric value, so its order has to follow the enumerators: 3
// gives "EventReward", and a value such as 12 gives "None".
std::string_view MapUIManager::MethodName(MethodsOnMap step) {
    static constexpr std::array<std::string_view, 10> names = {
        "None", "Tutorial", "Story", "EventReward", "CatAdventure", "News", "RankingReward", "LoginBonus", "CatReward", "Max"};
    const int i = static_cast<int>(step);
    return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : std::string_view("None");
}

MapUIManager::MapUIManager() {
    using engine::text::Localization;
    TITLE_SPECIAL_BONUS = Localization::Get("スペシャルボーナス");
    // The cat's name goes in front; the text carries its place.
    TEXT_SPECAIAL_BONUS_CAT = Localization::Get("{0}が 島にやってきたよ");
    TEXT_SPECAIAL_BONUS_ITEM = Localization::Get("アイテムを手に入れたよ");
    TEXT_PLACEHOLDER = PendingWindowNotice::Text();
    // The language is read once here, so a later change does not reach these paths. A code of "en"
    // gives "Images/Banners_en/News".
    const std::string lang = Localization::CurrentLanguageCode();
    BANNER_NEWS_PATH = "Images/Banners_" + lang + "/News";
    EVENT_BANNER_PATH = "Images/Banners_" + lang + "/Event";
}

void MapUIManager::Init() {
    // A second call, from this object or another manager, leaves the registered one in place and
    // skips the base Init.
    if (g_map) return;
    // Set before the base Init, so Instance() already answers for code that runs inside it.
    g_map = this;
    BaseUIManager::Init();
    if (engine::GameObject* canvas = Helper::FindChild(transform(), "ADVCanvas", true)) ADV = canvas->GetComponent<ADVManager>();
    if (ADVManager* adv = ADV.get()) adv->Init();
    else engine::Log::Warning("MapUIManager : no story player under ADVCanvas");
}

// Without a story player the answer is false, so WatchMainStory does not wait for a story that
// cannot play.
bool MapUIManager::IsStoryPlay() const {
    const ADVManager* adv = ADV.get();
    return adv && adv->isPlay;
}

void MapUIManager::ClearAll() {
    // A manager that was not the registered one must not unregister the other.
    if (g_map.get() == this) g_map.Reset();
    // Stops the watch, so a later Update cannot resume the chain on a cleared manager.
    storyWatch_ = StoryWatch::None;
    BaseUIManager::ClearAll();
}

engine::Routine MapUIManager::PrepareWindowCache() {
    // Nothing is loaded here: the island's templates in folders of their own are entered
    // in the cache when they are first opened (OpenOrPlaceholder).
    ResetWindowCache(UIWindowList::MapUIWindowNames().size());
    co_return;
}

// --- windows -------------------------------------------------------------------------------

bool MapUIManager::HasWindow(const std::string& windowName) const {
    // A window needs a registered class as well as a template; with a template alone it still
    // counts as missing and gets the notice.
    if (!engine::TypeRegistry::Get().Find(std::string_view(windowName))) return false;
    // A cached template spares the search through the folders. An entry that holds null does not
    // count, and the search goes on.
    if (auto it = windowCache.find(windowName); it != windowCache.end() && it->second) return true;
    for (const char* folder : kTemplateFolders)
        if (engine::Resources::FindFile(std::string(folder) + windowName, engine::Prefab::Extensions())) return true;
    return false;
}

// The first folder that has the file wins, so a template in UI/Map/ hides one of the same name in
// UI/. Returns null when no folder has it.
std::shared_ptr<engine::Prefab> MapUIManager::FindWindowTemplate(const std::string& name) {
    for (const char* folder : kTemplateFolders) {
        const std::string path = std::string(folder) + name;
        if (engine::Resources::FindFile(path, engine::Prefab::Extensions())) return engine::Resources::Load<engine::Prefab>(path);
    }
    return nullptr;
}

// The notice takes over the close end of the window it stands for, so a step or coroutine waiting
// on that window resumes when the player closes the notice. If the notice cannot open either, the
// callback has already run by the time null is returned, so a caller must not run it again.
WindowBase* MapUIManager::OpenPlaceholder(const std::string& windowName, NoParameterDel onCloseAniEnd,
                                          const std::shared_ptr<WindowParameter>& stoodFor) {
    engine::Log::Info("placeholder for window: " + windowName);
    // The player reads what the window is, not its class.
    auto para = std::make_shared<ToTextWindowPara>(PendingWindowNotice::Title(windowName, stoodFor), TEXT_PLACEHOLDER,
                                                   TextWindowType::ButtonOK, NoParameterDel());
    // Copied rather than moved, because the fallback below still needs the callback.
    para->OnCloseAniEnd = onCloseAniEnd;
    WindowBase* w = Open<TextWindow>(para, true);
    // Without even the notice, whoever waits on the window goes on.
    if (!w && onCloseAniEnd) onCloseAniEnd();
    return w;
}

WindowBase* MapUIManager::OpenOrPlaceholder(const std::string& windowName, std::shared_ptr<WindowParameter> p) {
    if (HasWindow(windowName)) {
        // Its template is looked up in the island's folders on first use (FindWindowTemplate).
        return Open(windowName, std::move(p));
    }
    // Read out of the parameter here since the notice is opened with a parameter of its own. A
    // null p means nobody waits on the close.
    NoParameterDel onCloseAniEnd = p ? p->OnCloseAniEnd : nullptr;
    return OpenPlaceholder(windowName, std::move(onCloseAniEnd), p);
}

void MapUIManager::OpenMainWindow() {
    OpenOrPlaceholder("MapMainWindow", std::make_shared<WindowParameter>(false));
}

// Looks among the open windows by name and then casts, so the result is null while the display is
// closed or if the window of that name is of another class.
MapMainWindow* MapUIManager::MainWindow() const {
    for (WindowBase* w : NowOpenWindows())
        if (w && w->WindowName() == "MapMainWindow") return dynamic_cast<MapMainWindow*>(w);
    return nullptr;
}

void MapUIManager::OpenTaskList() {
    // The task list is the task window (MapTaskListWindow names the same class).
    OpenOrPlaceholder(engine::GetTypeName<MapTaskListWindow>(), std::make_shared<ToTaskWindowPara>(false));
}

void MapUIManager::OpenGetPresentPopup(const std::string& title, const std::string& content,
                                       const std::vector<ObjData>& objs, NoParameterDel onCloseAniEnd) {
    // The number of objects picks the window: two or more are shown together, one gets the
    // single-picture window, none the plain text. The three branches pass the close end on alike.
    if (objs.size() > 1) {
        Open<TextAndSomePictsWindow>(WithCloseEnd(std::make_shared<ToTextAndSomePictsWindowPara>(
                                                      title, content, objs, TextWindowType::ButtonOK, NoParameterDel()),
                                                  std::move(onCloseAniEnd)));
        return;
    }
    if (objs.empty()) {
        // Nothing to picture: the plain message, so whoever waits on it goes on.
        Open<TextWindow>(WithCloseEnd(
            std::make_shared<ToTextWindowPara>(title, content, TextWindowType::ButtonOK, NoParameterDel()),
            std::move(onCloseAniEnd)));
        return;
    }
    // The object is copied into a pointer of its own, so the window does not depend on the
    // caller's vector.
    Open<TextAndPictWindow>(WithCloseEnd(std::make_shared<ToTextAndPictWindowPara>(
                                             title, content, std::make_shared<ObjData>(objs.front()),
                                             TextWindowType::ButtonOK, NoParameterDel()),
                                         std::move(onCloseAniEnd)));
}

bool MapUIManager::IsHardModeOpen() { return HardModeWindow::IsCanPlay(); }

void MapUIManager::OpenHardMode() {
    if (IsHardModeOpen()) {
        OpenOrPlaceholder("HardModeWindow");
        return;
    }
    const ::Config* config = DM() ? DM()->Config() : nullptr;
    // Without a config the advice window still opens, with no text in it.
    const std::string text = config ? engine::text::Localization::Get(config->HARD_MODE_ERROR_TEXT) : std::string();
    Open<TextWindow>(std::make_shared<ToTextWindowPara>(engine::text::Localization::Get("アドバイス"), text,
                                                        TextWindowType::ButtonOK, NoParameterDel()));
}

void MapUIManager::OpenEventWindow(std::shared_ptr<EventInfoListData> data, std::shared_ptr<WindowParameter> para) {
    if (!data) return;
    // The big event window's participation check belongs to that window; until it is in
    // the build every player may take part.
    StartCoroutine(FetchEventInfo(std::move(data), std::move(para)));
}

engine::Routine MapUIManager::FetchEventInfo(std::shared_ptr<EventInfoListData> data,
                                             std::shared_ptr<WindowParameter> para) {
    // The event data comes from the server, so offline no event window opens.
    if (IsLocal()) co_return;
    // Read before the wait and used twice: for the request and, after the answer, to choose the
    // window.
    const auto kind = data->evntType();
    // The flag and the answer live in shared pointers because the callback may run after this
    // coroutine has been stopped and its locals are gone.
    auto busy = std::make_shared<bool>(true);
    auto info = std::make_shared<std::shared_ptr<EventInfoData>>();
    // A good answer is stored for the rest of the game and kept for this coroutine. busy is
    // cleared on failure too; otherwise the loop below would not end.
    Connections().GetEventInfo(
        data->id,
        [busy, info](std::shared_ptr<EventInfoData> answer, bool isError) {
            if (!isError && answer) {
                DataManager::Instance()->SetData<EventInfoData>(answer);
                *info = answer;
            }
            *busy = false;
        },
        kind);
    while (*busy) co_await engine::WaitForSeconds(POLL_SECONDS);
    // A failed or empty answer ends here without a message to the player.
    if (!*info) co_return;
    // The banner's name comes from the server: a name, never a path.
    const std::string banner = (*info)->banner;
    // Stays null when the name is refused or the picture does not load, so both cases end in the
    // same log line and no window.
    std::shared_ptr<engine::Sprite> pict;
    if (engine::Resources::IsSafeAssetName(banner, false, "event banner"))
        pict = ResourcesLoader::Instance()->LoadSprite(banner, EVENT_BANNER_PATH, ResourcesLoader::Type::MapResources);
    if (!pict) {
        engine::Log::Error("Misstake Loading Banner!");
        co_return;
    }
    // The caller's parameter decides which cast succeeds; the other gives null and is skipped. The
    // banner has to be in the parameter before the window opens with it.
    if (auto big = std::dynamic_pointer_cast<ToBigEventWindowPara>(para)) big->Banner = pict;
    if (auto small = std::dynamic_pointer_cast<ToSmallEventWindowPara>(para)) small->Banner = pict;
    switch (kind) {
        case LumoraProject::EventType::MiddleEvent: OpenOrPlaceholder("MiddleEventWindow", para); break;
        case LumoraProject::EventType::SmallEvent: OpenOrPlaceholder("SmallEventWindow", para); break;
        case LumoraProject::EventType::BigEvent: OpenOrPlaceholder("BigEventWindow", para); break;
        default: break;
    }
}

// --- the opening chain ---------------------------------------------------------------------

MapManager* MapUIManager::Driver() {
    // Looked up on first need and then kept; while the camera is missing, each call tries again.
    // The result can be null, which is why the steps below test it.
    if (!mapManager)
        if (engine::GameObject* cam = engine::GameObject::Find("Map Camera")) mapManager = cam->GetComponent<MapManager>();
    return mapManager.get();
}

// Opening the gate also hides the loading icon, but closing it does not show one; MethodOnOpenMap
// does that itself. Without a main window the gate state is left alone.
void MapUIManager::SetGate(bool canOpen) {
    if (MapMainWindow* main = MainWindow())
        main->SetStateMain(canOpen ? MapMainWindow::State::CanOpenWindow : MapMainWindow::State::CantOpenWindow);
    if (canOpen) ShowLoadingIcon(false);
}

void MapUIManager::MethodOnOpenMap(MethodsOnMap step) {
    engine::Log::Info("MethodOnOpenMap : " + std::string(MethodName(step)));
    MapMainWindow* main = MainWindow();
    // The gate is a state of the main window, so without that window the chain stops here and no
    // step runs.
    if (!main) {
        engine::Log::Error("Miss Getting MapMain!");
        return;
    }
    // Any later step means the story of the chain has been handed over.
    if (step != MethodsOnMap::Story) storyWatch_ = StoryWatch::None;
    // The first step closes the gate and shows the icon. Online, the later steps find the gate
    // closed and leave the icon alone.
    if (main->StateMain() != MapMainWindow::State::CantOpenWindow) {
        main->SetStateMain(MapMainWindow::State::CantOpenWindow);
        ShowLoadingIcon(true, std::string(MethodName(step)));
    }
    // Offline the display stays usable during the whole chain.
    if (IsLocal()) SetGate(true);
    // Called for its side effect: the MapManager is cached before a step needs it.
    Driver();

    // A step with nothing to show calls the next one directly, nested in the same call. With no
    // puzzle record, Story runs through EventReward and CatAdventure to News before the first call
    // returns.
    const auto next = [this](MethodsOnMap s) { MethodOnOpenMap(s); };
    // What the last play's finish answer asks of the island.
    const std::shared_ptr<PuzzleToMapData> back = BackFromPuzzle();
    switch (step) {
        // Stands apart from the rest of the chain: it offers at most one tutorial, opens the gate
        // at once and starts no further step itself.
        case MethodsOnMap::Tutorial: {
            engine::Ref<MapUIManager> self(this);
            OnFirstTutorial([self] {
                if (MapUIManager* m = self.get()) m->TutorialContinuation();
            });
            SetGate(true);
            return;
        }
        case MethodsOnMap::Story:
            // An id below 1 means the last play unlocked no story.
            if (back && back->OpenStoryID() >= 1 && Driver()) {
                // Armed before the story starts, so the watch is already running when the task
                // window appears. It later continues with EventReward.
                ContinueChainAfterTaskWindow();
                Driver()->PlayADV(back->OpenStoryID());
                return;
            }
            next(MethodsOnMap::EventReward);
            return;
        case MethodsOnMap::EventReward:
            // From here the MapManager takes over; this branch returns without calling the next
            // step.
            if (back && back->IsHadEventReward() && Driver()) {
                Driver()->GetPresentListFromServer();
                return;
            }
            next(MethodsOnMap::CatAdventure);
            return;
        case MethodsOnMap::CatAdventure:
            if (back && back->IsGoAdventure() && Driver()) {
                // MapManager shows the real window. With the notice in its place, the notice's
                // close end has to carry the chain on to News.
                if (HasWindow("MapStartAdventureWindow")) {
                    Driver()->ShowGoAdventure();
                } else {
                    engine::Ref<MapUIManager> self(this);
                    OpenPlaceholder("MapStartAdventureWindow", [self] {
                        if (MapUIManager* m = self.get()) m->MethodOnOpenMap(MethodsOnMap::News);
                    });
                }
                return;
            }
            next(MethodsOnMap::News);
            return;
        case MethodsOnMap::News: {
            engine::Ref<MapUIManager> self(this);
            // Started even when there is no news: OpenNewsWebView then has nothing to wait for and
            // goes straight to its callback, which leads to RankingReward.
            StartCoroutine(OpenNewsWebView([self] {
                if (MapUIManager* m = self.get()) m->MethodOnOpenMap(MethodsOnMap::RankingReward);
            }));
            return;
        }
        case MethodsOnMap::RankingReward: {
            DataManager* dm = DM();
            auto record = dm && dm->IsDataExist<PresentRankingRewardData>() ? dm->GetData<PresentRankingRewardData>() : nullptr;
            // The pointer built below refers to the list but shares ownership of the whole record,
            // so the list stays valid even if the record is replaced while its windows are open.
            if (record && !record->reward.empty()) {
                // The stored record's own list: every reward is shown once.
                OpenRankingReward(std::shared_ptr<std::vector<std::shared_ptr<StoryFinishData>>>(record, &record->reward));
                return;
            }
            next(MethodsOnMap::LoginBonus);
            return;
        }
        case MethodsOnMap::LoginBonus: OpenLoginBonusWindow(LoginBonusType::Special); return;
        case MethodsOnMap::CatReward:
            // The clock takes over the cat rewards; without it the chain ends at once and the gate
            // opens.
            if (MapTimeManager* clock = MapTimeManager::Instance.get()) clock->CheckCharaReward();
            else next(MethodsOnMap::Max);
            return;
        default:
            // Max, None or any value outside the steps: the chain is over.
            SetGate(true);
            return;
    }
}

void MapUIManager::OnFirstTutorial(NoParameterDel callback) {
    DataManager* dm = DM();
    if (!dm) return;
    auto user = dm->IsDataExist<UserInfo>() ? dm->GetData<UserInfo>() : nullptr;
    const auto pending = [dm](KindTutorial k) { return dm->IsTutorial(static_cast<int>(k)); };
    // The order is the priority, and one tutorial at most is opened. MainPuzzle gets no callback,
    // so TutorialContinuation does not follow it; if nothing matches, the callback is dropped.
    if (pending(KindTutorial::MainPuzzle)) {
        OpenTutorial(KindTutorial::MainPuzzle, nullptr, false);
    } else if (user && user->star > 0 && pending(KindTutorial::GoTask) && pending(KindTutorial::StartStory)) {
        OpenTutorial(KindTutorial::GoTask, std::move(callback), false);
    } else if (pending(KindTutorial::StoryFinish) && user && user->task_id >= 1) {
        OpenTutorial(KindTutorial::StoryFinish, std::move(callback), true);
    }
}

void MapUIManager::TutorialContinuation() {
    DataManager* dm = DM();
    // Goes on when no first tutorial is left; until then the island stays as it is.
    if (!dm || dm->IsFirstTutorial() != KindTutorial::None) return;
    // Closed so that no window is opened from the display while the data is fetched and the scene
    // changes.
    SetGate(false);
    const auto toLoading = [] {
        if (SceneSwitch* sw = SceneSwitch::Instance()) sw->ChangeScene(SceneSwitch::SceneID::Loading, nullptr);
    };
    // Offline there is nothing to fetch before the island is built again.
    if (IsLocal()) {
        toLoading();
        return;
    }
    // The scene change is the request's callback, so it waits until the request calls back.
    Connections().GetLeftDataInMap(toLoading);
}

engine::Routine MapUIManager::OpenNewsWebView(NoParameterDel callback) {
    DataManager* dm = DM();
    auto news = dm && dm->IsDataExist<UserNewsPopupData>() ? dm->GetData<UserNewsPopupData>() : nullptr;
    if (news && !news->NewsIDList.empty()) {
        ShowLoadingIcon(true, "");
        // Loaded before the first window opens, so the loading icon covers the whole wait. A
        // refused name or a picture that fails to load is left out and the others are still shown.
        std::vector<std::shared_ptr<engine::Sprite>> pictures;
        for (const std::string& id : news->NewsIDList) {
            // The ids come from the server: names, never paths.
            if (!engine::Resources::IsSafeAssetName(id, false, "news picture")) continue;
            if (auto pict = ResourcesLoader::Instance()->LoadSprite(id, BANNER_NEWS_PATH, ResourcesLoader::Type::MapResources))
                pictures.push_back(pict);
        }
        // Shown once: the next opening of the island does not show them again.
        news->NewsIDList.clear();
        for (const auto& pict : pictures) {
            ShowLoadingIcon(false);
            // A new flag for each window, shared with its close end, which may run after this
            // coroutine is gone.
            auto closed = std::make_shared<bool>(false);
            auto para = std::make_shared<ToUserNewsWindowPara>(pict);
            para->OnCloseAniEnd = [closed] { *closed = true; };
            // Without a window there is no close to wait for, so the next picture follows.
            if (!OpenOrPlaceholder("UserNewsWindow", para)) continue;
            while (!*closed) co_await engine::WaitForSeconds(POLL_SECONDS);
        }
        // The loop hides the icon when it shows a picture; this covers the case where none could
        // be loaded.
        ShowLoadingIcon(false);
    }
    // The list page is independent of the pictures above: either can appear without the other, and
    // the pictures come first.
    if (dm && dm->CountNews() > 0) {
        auto user = dm->IsDataExist<UserInfo>() ? dm->GetData<UserInfo>() : nullptr;
        auto closed = std::make_shared<bool>(false);
        auto para = std::make_shared<ToWebViewWindowPara>(
            engine::text::Localization::Get("お知らせ一覧"),
            GlobalSettings::GetWebPageURL(WebViewKind::News, user ? user->crypted_user_id : std::string()));
        para->OnCloseAniEnd = [closed] { *closed = true; };
        // Read once: the count is the server's again after its next fetch.
        dm->SetCountNews(0);
        if (OpenOrPlaceholder("WebViewWindow", para))
            while (!*closed) co_await engine::NextFrame();
    }
    // Reached whether or not something was shown, because the opening chain continues from this
    // callback.
    if (callback) callback();
}

// Shows the front reward and calls itself from the close end until the list is empty. For null, A,
// B: the null is dropped, A is shown, its close removes A, B is shown, and its close leaves
// nothing, so the chain goes on to the login bonus.
void MapUIManager::OpenRankingReward(std::shared_ptr<std::vector<std::shared_ptr<StoryFinishData>>> rewards) {
    while (rewards && !rewards->empty() && !rewards->front()) rewards->erase(rewards->begin());
    if (!rewards || rewards->empty()) {
        MethodOnOpenMap(MethodsOnMap::LoginBonus);
        return;
    }
    std::shared_ptr<StoryFinishData> first = rewards->front();
    engine::Ref<MapUIManager> self(this);
    // The reward is removed before the manager is checked, so it counts as shown even if the
    // manager is gone by then.
    NoParameterDel onEnd = [self, rewards] {
        if (!rewards->empty()) rewards->erase(rewards->begin());
        if (MapUIManager* m = self.get()) m->OpenRankingReward(rewards);
    };
    WindowBase* w = nullptr;
    // Without objects the text stands alone. A character reward shows its first object, other
    // rewards show the whole list.
    if (first->reward_list.empty()) {
        w = Open<TextWindow>(WithCloseEnd(std::make_shared<ToTextWindowPara>(first->title, first->comment,
                                                                            TextWindowType::ButtonOK, NoParameterDel()),
                                          onEnd));
    } else if (first->is_character) {
        w = Open<TextAndPictWindow>(WithCloseEnd(
            std::make_shared<ToTextAndPictWindowPara>(first->title, first->comment,
                                                      std::make_shared<ObjData>(first->reward_list.front()),
                                                      TextWindowType::ButtonOK, NoParameterDel()),
            onEnd));
    } else {
        w = Open<TextAndSomePictsWindow>(WithCloseEnd(
            std::make_shared<ToTextAndSomePictsWindowPara>(first->title, first->comment, first->reward_list,
                                                           TextWindowType::ButtonOK, NoParameterDel()),
            onEnd));
    }
    // A window that fails to open has no close end, so it is called by hand. Each call removes one
    // reward, so the recursion ends.
    if (!w) onEnd();
}

// --- login bonuses -------------------------------------------------------------------------

void MapUIManager::OpenLoginBonusWindow(LoginBonusType type) {
    // Offline this step starts nothing further; MethodOnOpenMap has already opened the gate for
    // local play.
    if (IsLocal()) return;
    const auto bonuses = StoredList<LoginBonusData>();
    const auto cards = StoredList<LoginBonusStampData>();
    // Tested on each entry to the sequence, not just the first. With neither bonuses nor cards,
    // the chain moves on to the cat rewards.
    if (bonuses.empty() && cards.empty()) {
        EndLoginBonus();
        return;
    }
    // Searches from the back, so of two records of the same type the later one is used. Null
    // entries are skipped.
    const auto last = [&bonuses](LoginBonusType t) -> std::shared_ptr<LoginBonusData> {
        for (auto it = bonuses.rbegin(); it != bonuses.rend(); ++it)
            if (*it && (*it)->bonus_type == static_cast<int>(t)) return *it;
        return nullptr;
    };
    engine::Ref<MapUIManager> self(this);
    switch (type) {
        case LoginBonusType::Special: {
            // The sequence runs Special, Stamp, Fortune, max. A type with nothing to show calls
            // the next one directly; otherwise the close of its last window does.
            auto special = last(LoginBonusType::Special);
            if (special && !special->bonus_list.empty()) OpenSpecialBonus(special);
            else OpenLoginBonusWindow(LoginBonusType::Stamp);
            return;
        }
        case LoginBonusType::Stamp:
            // The coroutine gets its own vector of cards, because this function's locals are gone
            // while it waits.
            if (!cards.empty()) StartCoroutine(OpenLoginBonusStamp(cards));
            else OpenLoginBonusWindow(LoginBonusType::Fortune);
            return;
        case LoginBonusType::Fortune: {
            auto daily = last(LoginBonusType::Fortune);
            // No daily record and one without bonuses are treated alike: the sequence ends.
            if (!daily || daily->bonus_list.empty()) {
                OpenLoginBonusWindow(LoginBonusType::max);
                return;
            }
            // The daily window goes on with the end of the sequence from its own close end.
            if (HasWindow("MapLoginBonusWindow"))
                OpenOrPlaceholder("MapLoginBonusWindow", std::make_shared<ToLoginBonusWindowPara>(daily));
            else
                OpenPlaceholder("MapLoginBonusWindow", [self] {
                    if (MapUIManager* m = self.get()) m->OpenLoginBonusWindow(LoginBonusType::max);
                });
            return;
        }
        case LoginBonusType::max: EndLoginBonus(); return;
        default: engine::Log::Error("Unknown Login Bonus!"); return;
    }
}

void MapUIManager::EndLoginBonus() {
    // Shown once: after the next puzzle the island does not greet the player with the
    // same bonuses again (the server sends the next ones with its next fetch).
    if (DataManager* dm = DM()) {
        if (dm->IsListExist<LoginBonusData>()) dm->SetDataList<LoginBonusData>({});
        if (dm->IsListExist<LoginBonusStampData>()) dm->SetDataList<LoginBonusStampData>({});
    }
    // Runs after the lists are emptied, so a later pass through the chain finds no bonuses and
    // comes straight here.
    MethodOnOpenMap(MethodsOnMap::CatReward);
}

// Shows the cats one window at a time and then the remaining items together. For cat A, an item
// and cat B: A, then B, then a window with the item, whose close leads to the stamp cards.
void MapUIManager::OpenSpecialBonus(std::shared_ptr<LoginBonusData> special) {
    engine::Ref<MapUIManager> self(this);
    // A reference, not a copy: the cats erased below must be missing when the next call looks at
    // the same record.
    std::vector<ObjData>& list = special->bonus_list;
    // Reached when the list held nothing but cats and the last of them has been shown.
    if (list.empty()) {
        OpenLoginBonusWindow(LoginBonusType::Stamp);
        return;
    }
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->Kind() != ObjKind::KIND_CHARACTER) continue;
        // Copied before the erase, which would leave a reference to the entry dangling.
        const ObjData cat = *it;
        // Erasing invalidates the iterator, which does no harm because the loop is left by return
        // before it moves on.
        list.erase(it);
        auto para = std::make_shared<ToTextAndPictWindowPara>(
            TITLE_SPECIAL_BONUS, engine::text::Format(TEXT_SPECAIAL_BONUS_CAT, ObjData::ObjNameFromObjData(cat)),
            std::make_shared<ObjData>(cat), TextWindowType::ButtonOK, NoParameterDel());
        para->OnCloseAniEnd = [self, special] {
            if (MapUIManager* m = self.get()) m->OpenSpecialBonus(special);
        };
        // If the window cannot open, its close end is called here so the remaining bonuses still
        // follow.
        if (!Open<TextAndPictWindow>(para)) para->OnCloseAniEnd();
        return;
    }
    auto para = std::make_shared<ToTextAndSomePictsWindowPara>(TITLE_SPECIAL_BONUS, TEXT_SPECAIAL_BONUS_ITEM, list,
                                                               TextWindowType::ButtonOK, NoParameterDel());
    // Needs no hold on the record, since nothing in it is left to show after this window.
    para->OnCloseAniEnd = [self] {
        if (MapUIManager* m = self.get()) m->OpenLoginBonusWindow(LoginBonusType::Stamp);
    };
    if (!Open<TextAndSomePictsWindow>(para)) para->OnCloseAniEnd();
}

// Takes the cards by value, so the coroutine owns them across its waits. They are shown one after
// another in list order.
engine::Routine MapUIManager::OpenLoginBonusStamp(std::vector<std::shared_ptr<LoginBonusStampData>> cards) {
    for (const auto& card : cards) {
        if (!card) continue;
        auto closed = std::make_shared<bool>(false);
        auto para = std::make_shared<ToLoginBonusStampWindowPara>(card);
        para->OnCloseAniEnd = [closed] { *closed = true; };
        // A card whose window does not open is passed over instead of waiting for a close that
        // will not come.
        if (!OpenOrPlaceholder("MapLoginBonusStampWindow", para)) continue;
        while (!*closed) co_await engine::EndOfFrame();
    }
    // Follows the last card, even if none of them could be shown.
    OpenLoginBonusWindow(LoginBonusType::Fortune);
}

// --- the main story's hand-over ------------------------------------------------------------

void MapUIManager::ContinueChainAfterTaskWindow() {
    // The watch goes from Armed to TaskOpen when the task window appears, to Settling when it
    // closes, and then to EventReward.
    storyWatch_ = StoryWatch::Armed;
    quietFrames_ = 0;
}

void MapUIManager::Update() {
    BaseUIManager::Update();
    // Polled once per update after the base class has done its own work.
    WatchMainStory();
}

void MapUIManager::WatchMainStory() {
    if (storyWatch_ == StoryWatch::None) return;
    const bool taskOpen = GetWindow("MapTaskWindow") != nullptr;
    switch (storyWatch_) {
        case StoryWatch::Armed:
            // Stays Armed until the task window has been seen, so the time in which the story
            // plays is not mistaken for quiet.
            if (taskOpen) storyWatch_ = StoryWatch::TaskOpen;
            return;
        case StoryWatch::TaskOpen:
            if (!taskOpen) {
                storyWatch_ = StoryWatch::Settling;
                quietFrames_ = 0;
            }
            return;
        case StoryWatch::Settling: {
            if (taskOpen) {
                // A story task played from the window ends by opening it again.
                storyWatch_ = StoryWatch::TaskOpen;
                return;
            }
            SceneSwitch* sw = SceneSwitch::Instance();
            // The main window counts as one open window, so more than one means that something
            // lies over it. A playing story, a running request or a scene change also counts as
            // busy.
            const bool busy = IsStoryPlay() || NowOpenWindows().size() > 1 || HTTP::IsAnyPacketBusy() ||
                              (ApiDataManager::IsExist() && ApiDataManager::Instance()->IsBusy()) ||
                              (sw && sw->isSceneChanging);
            // One busy frame starts the count again: quiet, busy, quiet, quiet gives 1, 0, 1, 2,
            // and the chain goes on at the last one.
            quietFrames_ = busy ? 0 : quietFrames_ + 1;
            // A request is sent at the end of the frame it was made in: two quiet frames
            // in a row mean nothing follows from the task window's close.
            if (quietFrames_ < 2) return;
            // Cleared before the call, because MethodOnOpenMap returns early without a main window
            // and the next frame would then call it again.
            storyWatch_ = StoryWatch::None;
            MethodOnOpenMap(MethodsOnMap::EventReward);
            return;
        }
        default: return;
    }
}
