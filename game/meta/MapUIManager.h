#pragma once
// The island scene's window manager. Every island window is opened through it: the
// island's own templates live under UI/Map/ (and the folders of the task and stage
// windows), the shared ones under UI/.
//
// It runs the opening chain, the steps shown each time the island opens (first
// tutorials, story, event reward, cat adventure, news, ranking rewards, login bonuses,
// cat rewards): each step shows what it has and hands over to the next, and while the
// chain runs the heads-up display's gated buttons do nothing. It also carries the
// openers several windows share: the reward popup, hard mode, the event windows and the
// task list.
//
// Windows of the island that are not in the build yet open a plain notice naming the
// window (OpenPlaceholder), so the chain and the buttons still lead somewhere and go on.
#include "engine/render/Sprite.h"
#include "game/data/requests/ObjData.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/meta/LoginBonusType.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ADVManager;
class EventInfoListData;
class LoginBonusData;
class LoginBonusStampData;
class MapMainWindow;
class MapManager;
class StoryFinishData;

class MapUIManager : public BaseUIManager {
public:
    enum class MethodsOnMap : int {
        None = 0,
        Tutorial = 1,
        Story = 2,
        EventReward = 3,
        CatAdventure = 4,
        News = 5,
        RankingReward = 6,
        LoginBonus = 7,
        CatReward = 8,
        Max = 9,
    };
    static std::string_view MethodName(MethodsOnMap step);

    // --- texts, looked up once when the manager is made -----------------------------------
    std::string TITLE_SPECIAL_BONUS, TEXT_SPECAIAL_BONUS_CAT, TEXT_SPECAIAL_BONUS_ITEM;
    std::string BANNER_NEWS_PATH, EVENT_BANNER_PATH;
    // The placeholder notice's text.
    std::string TEXT_PLACEHOLDER;

    MapUIManager();

    static MapUIManager* Instance();
    void Init() override;
    void ClearAll() override;
    engine::Routine PrepareWindowCache() override;
    void Update() override;

    // The heads-up display, without animation.
    void OpenMainWindow();
    // The open heads-up display, or null.
    MapMainWindow* MainWindow() const;
    // One step of the opening chain.
    void MethodOnOpenMap(MethodsOnMap step);
    // The login-bonus sequence from stage `type` on; it ends with the cat-reward step.
    void OpenLoginBonusWindow(LoginBonusType type);
    // The shared reward popup: one picture for a single reward, a row for several.
    void OpenGetPresentPopup(const std::string& title, const std::string& content, const std::vector<ObjData>& objs,
                             NoParameterDel onCloseAniEnd);
    // Hard mode once it is open, otherwise the server's advice text.
    void OpenHardMode();
    // The event window of a current event, after the participation check (big and middle
    // events) and the event_info fetch.
    void OpenEventWindow(std::shared_ptr<EventInfoListData> data, std::shared_ptr<WindowParameter> para);
    // The task list (the heads-up display's task button).
    void OpenTaskList();

    // Whether a window of this name can be opened here: its class is in the build and a
    // template exists.
    bool HasWindow(const std::string& windowName) const;
    // The plain notice that stands in for a window of the island not built yet, titled by
    // what the window is (PendingWindowNotice::Title, from the parameter it would have been
    // opened with); its close end runs onCloseAniEnd, the way the real window's close
    // would go on.
    WindowBase* OpenPlaceholder(const std::string& windowName, NoParameterDel onCloseAniEnd = nullptr,
                                const std::shared_ptr<WindowParameter>& stoodFor = nullptr);
    // The window when it can be opened, else its placeholder (which runs the parameter's
    // close-end callback when it closes).
    WindowBase* OpenOrPlaceholder(const std::string& windowName, std::shared_ptr<WindowParameter> p = nullptr);

    // Hard mode is open: the main stage that opens it has been reached.
    static bool IsHardModeOpen();

    // The island's story player, under the child "ADVCanvas"; found and set up by Init.
    engine::Ref<ADVManager> ADV;
    // A story plays over the island.
    bool IsStoryPlay() const;

    // A main story played by the Story step ends by opening the task window and calls no
    // later step: the chain goes on from EventReward once that window has closed and the
    // island is quiet again (no story, no other window, no request), so a task tapped in
    // the window runs first. Any later step of the chain cancels the wait.
    void ContinueChainAfterTaskWindow();
    bool IsWaitingForTaskWindow() const { return storyWatch_ != StoryWatch::None; }
    // The island's windows sit in folders of their own (the display's, the tasks', the
    // stage window's, the take-along windows'), then in "UI/".
    std::shared_ptr<engine::Prefab> FindWindowTemplate(const std::string& name) override;

private:
    enum class StoryWatch { None, Armed, TaskOpen, Settling };

    MapManager* Driver();
    void SetGate(bool canOpen);
    void OnFirstTutorial(NoParameterDel callback);
    void TutorialContinuation();
    engine::Routine OpenNewsWebView(NoParameterDel callback);
    void OpenRankingReward(std::shared_ptr<std::vector<std::shared_ptr<StoryFinishData>>> rewards);
    void OpenSpecialBonus(std::shared_ptr<LoginBonusData> special);
    engine::Routine OpenLoginBonusStamp(std::vector<std::shared_ptr<LoginBonusStampData>> cards);
    engine::Routine FetchEventInfo(std::shared_ptr<EventInfoListData> data, std::shared_ptr<WindowParameter> para);
    void EndLoginBonus();
    void WatchMainStory();

    engine::Ref<MapManager> mapManager;
    StoryWatch storyWatch_ = StoryWatch::None;
    int quietFrames_ = 0;
};
