#pragma once
// The window of a lost play: the missions still open, a continue for coins (extra moves
// or seconds, and free items) or giving up, which reopens the island's stage window. In a
// publisher event it shows the event's result page and submits the event's score.
#include "game/puzzle_view/windows/PaymentExchangeBuyText.h"
#include "game/puzzle_view/hud/StageScoreMenuItem.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/core/GameObject.h"
#include "game/framework/ui/WindowBase.h"
#include "game/puzzle/Item.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine
class DataUpdateEventArgs;
class PaymentExchangeBuyText;
class PuzzleContinue;
class StageScoreMenuItem;
class ToPuzzleFailedWindowPara;

class PuzzleFailedWindow : public WindowBase {
public:
    static constexpr const char* PATH_ITEM = "UI/Widget/LeftTargetItem";

    // One cleared stage of the running publisher event.
    struct EventStageRecord {
        int myStageid = 0;
        int myScore = 0;
        float myTimeFinish = 0;
        std::string myTxtRec;
    };
    struct EventRow {
        std::string label;  // "ステージ 1 +1%"
        int score = 0;
    };
    struct EventResult {
        std::vector<EventRow> rows;
        float catBonus = 1;
        int finalScore = 0;
        std::string history;
    };
    // The event's result page in single precision, as the publisher's ranking expects:
    // each stage's score grows by its share of the main stages, the total by the cat.
    static EventResult ComputeEventResult(const std::vector<EventStageRecord>& records, bool hasCat, int catLevel,
                                          bool goodMood, int numMainStages, const std::string& historyHead);
    // Where the event's records come from and where its score goes (the publisher
    // services); empty: no records, the score is only logged.
    static inline std::function<std::vector<EventStageRecord>()> EventRecordsSource;
    static inline std::function<std::string()> CurrentEventIdSource;
    static inline std::function<void(int score, const std::string& history)> SendScoreSink;

    bool isContinue = false;
    std::shared_ptr<ToPuzzleFailedWindowPara> para;
    engine::Ref<PaymentExchangeBuyText> paymentExchangeBuyText;
    engine::Ref<engine::GameObject> continueObj;
    engine::Ref<engine::Transform> missions;
    engine::Ref<engine::Text> addValue;
    engine::Ref<engine::Image> IconAddValue;
    std::vector<std::shared_ptr<engine::Sprite>> pictIconMissions;
    engine::Ref<engine::GameObject> myNormalObj, myNormalinfo, myEventObj, myEventinfo;
    engine::Ref<engine::Text> myTitle, mylbl_EventExitButton, mylbl_EventLeaderBoardButton, mylbl_EventInfoButton,
        mylbl_EventInfoTitle;
    int continueCoin = 50;
    std::string TEXT_ADD_VALUE_TURN;
    std::string TEXT_ADD_VALUE_TIME;
    engine::Ref<engine::GameObject> btnShowUI, ui;
    engine::Ref<engine::Image> contentImage;
    engine::Color content_def_color = engine::Color::white();
    engine::Ref<engine::GameObject> myRef_StageScore;
    engine::Ref<engine::GameObject> myObj_StageScoreView;
    engine::Ref<StageScoreMenuItem> myFinalStageScoreItem;
    engine::Ref<engine::GameObject> rootPresent;
    engine::Ref<engine::RectTransform> presentContent;
    engine::Ref<engine::GameObject> present;
    std::vector<LumoraProject::Item> presentList;

    PuzzleFailedWindow();
    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;
    void OnDestroy() override;
    void OnClickBackButton() override;
    void OnClick_Continue();
    void OnClick_Close();
    void OnClick_HideUI();
    void OnClick_ShowUI();
    void Update() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("paymentExchangeBuyText", paymentExchangeBuyText);
        v("continueObj", continueObj);
        v("missions", missions);
        v("addValue", addValue);
        v("IconAddValue", IconAddValue);
        v("pictIconMissions", pictIconMissions);
        v("myNormalObj", myNormalObj);
        v("myNormalinfo", myNormalinfo);
        v("myEventObj", myEventObj);
        v("myEventinfo", myEventinfo);
        v("myTitle", myTitle);
        v("mylbl_EventExitButton", mylbl_EventExitButton);
        v("mylbl_EventLeaderBoardButton", mylbl_EventLeaderBoardButton);
        v("mylbl_EventInfoButton", mylbl_EventInfoButton);
        v("mylbl_EventInfoTitle", mylbl_EventInfoTitle);
        v("btnShowUI", btnShowUI);
        v("ui", ui);
        v("contentImage", contentImage);
        v("myRef_StageScore", myRef_StageScore);
        v("myObj_StageScoreView", myObj_StageScoreView);
        v("myFinalStageScoreItem", myFinalStageScoreItem);
        v("rootPresent", rootPresent);
        v("presentContent", presentContent);
        v("present", present);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Continue", &PuzzleFailedWindow::OnClick_Continue);
        m("OnClick_Close", &PuzzleFailedWindow::OnClick_Close);
        m("OnClick_HideUI", &PuzzleFailedWindow::OnClick_HideUI);
        m("OnClick_ShowUI", &PuzzleFailedWindow::OnClick_ShowUI);
    }

private:
    void SetupPresents();
    void SetupEventMode(bool isEvent);
    // Without a continue offer the window closes up: the offer's height comes out of its
    // middle, between the missions and the buttons.
    void CloseUpWithoutOffer();
    void UpdatePayment();
    void OnDataUpdate(const DataUpdateEventArgs& e);
    void OnContinueAnswer(std::shared_ptr<PuzzleContinue> answer, bool isError);
    void OpenNoCoinDialog();
    void GiveUp();
    void OpenStageWindow();
    void Listen(bool on);
    bool requesting_ = false;
    bool isEventMode_ = false;
    float autoplayTimer_ = 0;
};
