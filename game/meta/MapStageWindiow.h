#pragma once
// The window between the island and a puzzle: one stage with its number or title, its
// difficulty, its clear missions and its move or time limit, the pre-game items (chosen
// into MapToPuzzleData.SelectItems, or bought), the cat that comes along and, for a cat
// puzzle, the hearts to spend and the target-score reset. GO checks hearts and items,
// sends puzzle_start, fills the hand-over record and changes to the puzzle. Opened from
// the puzzle's failed window it is the retry window (Retry in place of GO). A publisher
// event's stage, and every stage of the Local server type, starts without a request.
//
// Opened with a ToStageWindowPara:
//   ui->Open<MapStageWindiow>(std::make_shared<ToStageWindowPara>(stage, ToStageWindowPara::From::Map, false));
#include "engine/assets/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/requests/PuzzleStart.h"
#include "game/data/requests/StageList.h"
#include "game/data/store/DataUpdateEventArgs.h"
#include "game/framework/ui/WindowBase.h"
#include "game/framework/ui/params/ToStageWindowPara.h"
#include "game/puzzle/Item.h"

#include <memory>
#include <vector>

class ClearMissionView;
class EventInfoListData;

class MapStageWindiow : public WindowBase {
public:
    static constexpr const char* NAME_OBJ_KEY = "objKey";
    static constexpr int STAGE_TUTORIAL_COLOR_BOMB = 6;
    static constexpr int STAGE_TUTORIAL_LINE_BOMB = 7;
    static constexpr int STAGE_TUTORIAL_SKILL_MAX = 8;
    // 50 until the first opening, then the title data's highest main stage (logged only).
    static inline int maxStageID = 50;

    // --- layout ----------------------------------------------------------------------
    engine::Ref<engine::Text> txtStageID;
    engine::Ref<engine::Text> txtTurn;
    engine::Ref<engine::Transform> missions;
    std::shared_ptr<engine::Prefab> ClearMissionViewPrefab;
    engine::Ref<ClearMissionView> clearMissionView;
    // Index 0 normal, 1 difficult.
    std::vector<engine::Ref<engine::GameObject>> objsForDifficulty;
    engine::Ref<engine::Button> btnGO;
    engine::Ref<engine::Button> btnRetry;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnHardMode;
    engine::Ref<engine::Button> btnReset;
    engine::Ref<engine::Text> txtUseHeart;  // its parent is the heart-use block
    engine::Ref<engine::GameObject> objTextForSudden;
    engine::Ref<engine::GameObject> objCommentItem;
    engine::Ref<engine::GameObject> myObj_Mission;
    engine::Ref<engine::GameObject> myObj_Event;
    engine::Ref<engine::Image> imageTakeCat;
    engine::Ref<engine::GameObject> imagePlus;
    engine::Ref<engine::GameObject> imageLock;
    // Colour bomb, line bomb, skill gauge, in this order.
    std::vector<engine::Ref<engine::Button>> btnItems;
    engine::Ref<engine::GameObject> selectColorBomb;
    engine::Ref<engine::GameObject> selectAreaBomb;
    engine::Ref<engine::GameObject> selectHammer;
    engine::Ref<engine::Text> item1Count;
    engine::Ref<engine::Text> item2Count;
    engine::Ref<engine::Text> item3Count;

    // --- state -----------------------------------------------------------------------
    std::shared_ptr<ToStageWindowPara> para;
    std::shared_ptr<StageList> m_StageData;
    bool myIsOrvaneEvent = false;
    // An item guide was opened here: the chosen items are dropped before the start.
    bool isTutorialItem = false;
    int valueUseHeart = 1;
    // The bonus bought with the hearts, in hundredths of a percent.
    int ratioHeartBonus = 0;

    std::string TEXT_STAGE_ID, TITLE_SUDDEND_STAGE, TITLE_MIDDLE_EVENT, TEXT_USE_HEART, TEXT_MISSION_TURN,
        TEXT_MISSION_TIME;

    void Awake() override;
    // An unattended play (--autoplay) gives up at the retry window after a look at it.
    void Update() override;

    // --- virtual operations ------------------------------------------------------------
    virtual void OnClick_Retry();
    virtual void OnClick_GO();
    virtual void UpdateMissionView();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;
    void OnClickBackButton() override;
    void OnClickBackButtonCantUse() override;

    void OnClick_Close();
    void OnClick_SelectItemColorBomb();
    void OnClick_SelectItemAreaBomb();
    void OnClick_SelectItemHammer();
    void OnClick_HardMode();
    void OnClick_Reset();
    void OnClick_SetUseHeart();
    void OnPointerUp_Slider();
    void OnApiUpdate(const DataUpdateEventArgs& e);
    // The score-reset window's result: the stage with its new target score.
    void OnScoreReset(std::shared_ptr<StageList> stage);
    // The heart window's result: hearts to spend and the bonus they buy.
    void OnHeartSetting(int hearts, int ratio);

    // The hearts and items allow a start; opens the heart-shortage or item notice when not.
    bool CheckPuzzleStart();
    // The count of an item held (0 without a record).
    static int ItemCount(LumoraProject::Item item);
    // The hand-over record's start data from a puzzle_start answer (the cat bonus
    // included), as GO stores it.
    static void SetStartData(MapToPuzzleData& m, const std::shared_ptr<PuzzleStart>& answer, bool isSmallEvent,
                             ::SmallEventType smlEventType, int ratioHeartBonus, int valueUseHeart);
    // Small-event play: the running event is a small event and open at the server's now.
    static bool IsSmallEventOpen(const EventInfoListData& event);

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("txtStageID", txtStageID);
        v("txtTurn", txtTurn);
        v("missions", missions);
        v("ClearMissionViewPrefab", ClearMissionViewPrefab);
        v("objsForDifficulty", objsForDifficulty);
        v("btnGO", btnGO);
        v("btnRetry", btnRetry);
        v("btnClose", btnClose);
        v("btnHardMode", btnHardMode);
        v("btnReset", btnReset);
        v("txtUseHeart", txtUseHeart);
        v("objTextForSudden", objTextForSudden);
        v("objCommentItem", objCommentItem);
        v("myObj_Mission", myObj_Mission);
        v("myObj_Event", myObj_Event);
        v("imageTakeCat", imageTakeCat);
        v("imagePlus", imagePlus);
        v("imageLock", imageLock);
        v("btnItems", btnItems);
        v("selectColorBomb", selectColorBomb);
        v("selectAreaBomb", selectAreaBomb);
        v("selectHammer", selectHammer);
        v("item1Count", item1Count);
        v("item2Count", item2Count);
        v("item3Count", item3Count);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_GO", &MapStageWindiow::OnClick_GO);
        m("OnClick_Retry", &MapStageWindiow::OnClick_Retry);
        m("OnClick_Close", &MapStageWindiow::OnClick_Close);
        m("OnClick_SelectItemColorBomb", &MapStageWindiow::OnClick_SelectItemColorBomb);
        m("OnClick_SelectItemAreaBomb", &MapStageWindiow::OnClick_SelectItemAreaBomb);
        m("OnClick_SelectItemHammer", &MapStageWindiow::OnClick_SelectItemHammer);
        m("OnClick_HardMode", &MapStageWindiow::OnClick_HardMode);
        m("OnClick_Reset", &MapStageWindiow::OnClick_Reset);
        m("OnClick_SetUseHeart", &MapStageWindiow::OnClick_SetUseHeart);
        m("OnPointerUp_Slider", &MapStageWindiow::OnPointerUp_Slider);
    }

protected:
    void GoToPuzzle();
    void UpdateItemCount();
    PuzzleCategory Category() const;

private:
    void ChangeButtonForTutorial();
    void UserConnect();
    void TakeCatChangeIcon();
    void SelectItem(LumoraProject::Item item, engine::GameObject* mark);
    void StartWithServer(bool isSmallEvent, ::SmallEventType smlEventType);
    void StartWithoutServer();
    bool starting_ = false;
    float autoplayTimer_ = 0;
    // What the take-cat button is bound to; a redraw replaces only this, so that the
    // button keeps the click its template gave it.
    engine::ListenerId takeCatListener_ = 0;
};
