#pragma once
// The island's heads-up display, open over the island for the whole scene: hearts with
// the countdown to the next heart on the server clock, coins, stars, the current main
// stage, the present badge, the event, sale, bottle-mail and video buttons, and the menu
// bar every island window is reached from. While the opening chain runs its gate is
// closed and the gated buttons do nothing. It keeps itself current by listening to the
// data store's update events.
//
// Template (UI/Map/MapMainWindow): the widgets below are paths from the root; buttons
// call the OnClick_ handlers by name.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/WindowBase.h"
#include "game/framework/util/DateUtils.h"

#include <memory>
#include <string>

class DataUpdateEventArgs;
class EventInfoListData;
class CatTouchTips;

class MapMainWindow : public WindowBase {
public:
    enum class State : int { CantOpenWindow = 0, CanOpenWindow = 1 };

    static constexpr const char* TEXT_TIME = "{0:D2}:{1:D2}";
    static constexpr const char* TEXT_HEART_MAX = "MAX";
    static constexpr const char* NAME_TASK_ANI_FLAG = "IsCatStory";
    static constexpr const char* NAME_ANI_MAIL = "IsNewMail";
    // Shown when every published main stage is cleared (localised at use).
    static constexpr const char* TEXT_NO_STAGE = "公開中の全ステージを クリアしました 新ステージの配信を お待ちください";

    // --- widgets (set on the template) ------------------------------------------------------
    engine::Ref<engine::Text> numHeart;
    engine::Ref<engine::Text> txtTimeHeart;
    engine::Ref<engine::Text> numCoin;
    engine::Ref<engine::Text> numStar;
    engine::Ref<engine::GameObject> PresentNumber;  // its child "Text" shows the count
    engine::Ref<engine::GameObject> btnBottleMail;
    engine::Ref<engine::GameObject> btnEvent;  // children "open_Event" and "end_Event"
    engine::Ref<engine::Text> txtStageID;
    engine::Ref<engine::GameObject> testUI;
    engine::Ref<engine::GameObject> testUIBtn;
    engine::Ref<engine::Animator> aniButtonTask;
    engine::Ref<CatTouchTips> catTouchTips;
    engine::Ref<engine::GameObject> btnPlayGame;
    engine::Ref<engine::GameObject> btnSale;
    engine::Ref<engine::GameObject> btnOnlySale;
    engine::Ref<engine::GameObject> myBtn_VideoAds;
    engine::Ref<engine::Text> myLbl_AdsTimer;
    engine::Ref<engine::Animator> myAnim_AdsBtn;
    engine::Ref<engine::GridLayoutGroup> graidLayoutGroupIcons;
    engine::Ref<engine::Image> eventBtnImage1;
    engine::Ref<engine::Image> eventBtnImage2;
    bool myDisable_BottleMail = true;

    // --- state ---------------------------------------------------------------------------------
    float myTimer = 0;  // seconds until the next video reward may be earned
    bool myIsTimeCheck = false;
    bool isBusy = false;  // a heart re-poll is outstanding
    float heartRecoverTime = 0;
    DateUtils::DateTime next_recover_date;
    float apiIntervals = 0;
    float maxApiIntervals = 0.6f;
    std::shared_ptr<EventInfoListData> m_EventData;

    // --- texts (localised when the window opens) --------------------------------------------
    std::string TITLE_NEWS, TITLE_BACK_TITLE, TEXT_BACK_TITLE, TITLE_RULE_STAR, TITLE_EVENT_CLOSE;
    std::string TITLE_ADVERTISE, TEXT_ADVERTISE;

    State StateMain() const { return state; }
    void SetStateMain(State s) { state = s; }
    bool CanOpenWindow() const { return state == State::CanOpenWindow; }

    // The countdown text: "MAX" at the heart maximum, else minutes and seconds left.
    std::string GetTimeRecover();
    // The countdown for a number of seconds left (truncated), as shown.
    static std::string TimeText(float secondsLeft);
    // The header from the stored user record; the coin sound when coins rose (not on open).
    void SetupHeader(bool isInit);
    // The tip bubble over the tapped island cat (by its master id).
    void ShowCatTouchTips(int catID);
    void OnDataUpdate(const DataUpdateEventArgs& e);

    // --- buttons ---------------------------------------------------------------------------------
    void OnClick_AddHeart();
    void OnClick_AddCoin();
    void OnClick_Sale();
    void OnClick_Event();
    void OnClick_Present();
    void OnClick_News();
    void OnClick_Task();
    void OnClick_Collection();
    void OnClick_CatInfo();
    void OnClick_Menu();
    void OnClick_Puzzle();
    void OnClick_BottleMail();
    void OnClick_PlayGame();
    void OnClick_RuleStar();
    void OnClick_PersonalSale();
    void OnClickExchangeOffice();
    void OnClickAds();
    void OnClickBackButton() override;

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;
    void OnDestroy() override;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("numHeart", numHeart);
        v("txtTimeHeart", txtTimeHeart);
        v("numCoin", numCoin);
        v("numStar", numStar);
        v("PresentNumber", PresentNumber);
        v("btnBottleMail", btnBottleMail);
        v("btnEvent", btnEvent);
        v("txtStageID", txtStageID);
        v("testUI", testUI);
        v("testUIBtn", testUIBtn);
        v("aniButtonTask", aniButtonTask);
        v("catTouchTips", catTouchTips);
        v("btnPlayGame", btnPlayGame);
        v("btnSale", btnSale);
        v("btnOnlySale", btnOnlySale);
        v("myBtn_VideoAds", myBtn_VideoAds);
        v("myLbl_AdsTimer", myLbl_AdsTimer);
        v("myAnim_AdsBtn", myAnim_AdsBtn);
        v("graidLayoutGroupIcons", graidLayoutGroupIcons);
        v("eventBtnImage1", eventBtnImage1);
        v("eventBtnImage2", eventBtnImage2);
        v("myDisable_BottleMail", myDisable_BottleMail);
        v("maxApiIntervals", maxApiIntervals);
    }

    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("ShowCatTouchTips", &MapMainWindow::ShowCatTouchTips);
        m("OnClick_AddHeart", &MapMainWindow::OnClick_AddHeart);
        m("OnClick_AddCoin", &MapMainWindow::OnClick_AddCoin);
        m("OnClick_Sale", &MapMainWindow::OnClick_Sale);
        m("OnClick_Event", &MapMainWindow::OnClick_Event);
        m("OnClick_Present", &MapMainWindow::OnClick_Present);
        m("OnClick_News", &MapMainWindow::OnClick_News);
        m("OnClick_Task", &MapMainWindow::OnClick_Task);
        m("OnClick_Collection", &MapMainWindow::OnClick_Collection);
        m("OnClick_CatInfo", &MapMainWindow::OnClick_CatInfo);
        m("OnClick_Menu", &MapMainWindow::OnClick_Menu);
        m("OnClick_Puzzle", &MapMainWindow::OnClick_Puzzle);
        m("OnClick_BottleMail", &MapMainWindow::OnClick_BottleMail);
        m("OnClick_PlayGame", &MapMainWindow::OnClick_PlayGame);
        m("OnClick_RuleStar", &MapMainWindow::OnClick_RuleStar);
        m("OnClick_PersonalSale", &MapMainWindow::OnClick_PersonalSale);
        m("OnClickExchangeOffice", &MapMainWindow::OnClickExchangeOffice);
        m("OnClickAds", &MapMainWindow::OnClickAds);
    }

private:
    int ShownHeart() const;
    void SetupStageID();
    void SetupPresentBadge();
    void SetupBottleMail();
    void SetupSaleButtons();
    void SetupEventButton();
    void SetupTaskFlag();
    void SetupVideoButton();
    void UpdateHeartCountdown();
    void UpdateVideoButton();
    void RequestAdTime();
    // The island's window manager, or null.
    class MapUIManager* UI() const;

    State state = State::CantOpenWindow;
    bool listening_ = false;
    engine::Ref<engine::Animator> aniBottleMail;
};
