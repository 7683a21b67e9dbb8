// The window parameter classes: the defaults and constructor rules that carry logic, the
// stage difficulty and event look-ups, and the result totals.
#include "game/framework/ui/params/LumoraEventType.h"
#include "game/framework/ui/params/PlayerKind.h"
#include "game/framework/ui/params/ToAcceptAllWinfowPara.h"
#include "game/framework/ui/params/ToAgreeTermsPara.h"
#include "game/framework/ui/params/ToAllClearWindowPara.h"
#include "game/framework/ui/params/ToBigEventWindowPara.h"
#include "game/framework/ui/params/ToCatDetailWindowPara.h"
#include "game/framework/ui/params/ToCatGoodsConfirmWindowPara.h"
#include "game/framework/ui/params/ToChangeNameDoneWindowPara.h"
#include "game/framework/ui/params/ToChangeNameWindowPara.h"
#include "game/framework/ui/params/ToCollectionDetailWindowPara.h"
#include "game/framework/ui/params/ToCollectionWindowPara.h"
#include "game/framework/ui/params/ToEnemySkillWindow.h"
#include "game/framework/ui/params/ToEquipPupopWindowPara.h"
#include "game/framework/ui/params/ToEventRankingWindowPara.h"
#include "game/framework/ui/params/ToHardStageWindowPara.h"
#include "game/framework/ui/params/ToHeartRelatedWindowPara.h"
#include "game/framework/ui/params/ToHeartShortageWindowPara.h"
#include "game/framework/ui/params/ToInvitationWindowPara.h"
#include "game/framework/ui/params/ToItemEffectWindow.h"
#include "game/framework/ui/params/ToItemPurchasePara.h"
#include "game/framework/ui/params/ToLoginBonusDoneWindowPara.h"
#include "game/framework/ui/params/ToLoginBonusStampWindowPara.h"
#include "game/framework/ui/params/ToLoginBonusWindowPara.h"
#include "game/framework/ui/params/ToPauseWindowPara.h"
#include "game/framework/ui/params/ToPersonalCoinSaleWindowPara.h"
#include "game/framework/ui/params/ToPersonalItemSaleWindowPara.h"
#include "game/framework/ui/params/ToProfileWindowPara.h"
#include "game/framework/ui/params/ToPuzzleFailedWindowPara.h"
#include "game/framework/ui/params/ToResultWindowPara.h"
#include "game/framework/ui/params/ToScoreResetWindowPara.h"
#include "game/framework/ui/params/ToSetHeartBonusWindowPara.h"
#include "game/framework/ui/params/ToSmallEventWindowPara.h"
#include "game/framework/ui/params/ToStageWindowPara.h"
#include "game/framework/ui/params/ToStarShortageWindowPara.h"
#include "game/framework/ui/params/ToStartAdventureWindowPara.h"
#include "game/framework/ui/params/ToTaskWindowPara.h"
#include "game/framework/ui/params/ToTransferMailChangeWindowPara.h"
#include "game/framework/ui/params/ToTransferMailWindowPara.h"
#include "game/framework/ui/params/ToTutorialWindowArg.h"
#include "game/framework/ui/params/ToUserNewsWindowPara.h"
#include "game/framework/ui/params/ToWriteMailWindowPara.h"
#include "game/framework/ui/ToGuideWindowPara.h"
#include "game/services/ToAgeConfirmWindowPara.h"
#include "game/services/ToWebViewWindowPara.h"

#include "game/data/store/DataManager.h"
#include "game/meta/EventInfoListData.h"
#include "support/HeadlessTest.h"

namespace {

class WindowParameterTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        data = DataManager::Instance();
        auto row = [](int category, int eventId, int stageId, int difficulty) {
            auto m = std::make_shared<MasterStage>();
            m->category = category;
            m->event_id = eventId;
            m->stage_id = stageId;
            m->difficulty = difficulty;
            return m;
        };
        data->SetDataList<MasterStage>({row(1, 0, 7, 1), row(3, 50, 7, 0), row(3, 60, 7, 1), row(101, 0, 7, 0), row(1, 0, 8, 0)});
        auto event = std::make_shared<EventInfoListData>();
        event->id = 60;
        event->type = 23;
        data->SetDataList<EventInfoListData>({event});
    }
    static std::shared_ptr<StageList> Stage(int category, int eventId, int stageId) {
        auto s = std::make_shared<StageList>();
        s->category = category;
        s->event_id = eventId;
        s->stage_id = stageId;
        return s;
    }
    DataManager* data = nullptr;
};

}  // namespace

TEST_F(WindowParameterTest, StageDifficultyAndEventGroupFromTheMasterRowsAndTheEventList) {
    using From = ToStageWindowPara::From;
    struct Case {
        const char* name;
        int category, eventId, stageId;
        bool publisherEvent;
        KindPuzzleDifficulty difficulty;
        int eventType;
    };
    const Case cases[] = {
        {"main stage", 1, 0, 7, false, KindPuzzleDifficulty::difficult, 0},
        {"the same stage for the publisher's event", 1, 0, 7, true, KindPuzzleDifficulty::easy, 0},
        {"event stage of event 60", 3, 60, 7, false, KindPuzzleDifficulty::difficult, 20},
        {"event stage of event 50 (not listed)", 3, 50, 7, false, KindPuzzleDifficulty::easy, 0},
        {"no master row", 1, 0, 99, false, KindPuzzleDifficulty::easy, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToStageWindowPara p(Stage(c.category, c.eventId, c.stageId), From::PuzzleFailure, c.publisherEvent);
        EXPECT_EQ(p.Difficulty, c.difficulty);
        EXPECT_EQ(static_cast<int>(p.EventTypeData), c.eventType);
        EXPECT_EQ(p.OpenFrom, From::PuzzleFailure);
        EXPECT_EQ(static_cast<int>(p.PCategory()), c.category);
    }
    // After a score reset the look-ups run again.
    ToStageWindowPara p(Stage(1, 0, 8), From::Map, false);
    p.UpDateStageData(Stage(1, 0, 7));
    EXPECT_EQ(p.Difficulty, KindPuzzleDifficulty::difficult);
    // A hard-mode stage takes the main stage's difficulty, never a hard-mode row's.
    ToHardStageWindowPara hard(Stage(101, 0, 7), nullptr, From::Map);
    EXPECT_EQ(hard.Difficulty, KindPuzzleDifficulty::difficult);
    EXPECT_FALSE(hard.myIsOrvaneEvent);
}

TEST_F(WindowParameterTest, ResultTotalsAddUpByKindAndRepeatedSetsAddAgain) {
    auto finish = std::make_shared<PuzzleFinish>();
    auto reward = [](ObjKind k, int v) {
        PuzzleFinish::Reward r;
        r.obj_kind = static_cast<int>(k);
        r.obj_value = v;
        return r;
    };
    finish->reward = {reward(ObjKind::KIND_COIN, 5), reward(ObjKind::KIND_CREDIT, 200), reward(ObjKind::KIND_COIN, 2),
                      reward(ObjKind::KIND_HEART, 1), reward(ObjKind::KIND_MEDAL, 30), reward(ObjKind::KIND_ITEM, 9)};
    finish->chara = std::make_shared<PuzzleFinish::Chara>();
    ToResultWindowPara p;
    p.Set(finish);
    EXPECT_EQ(p.RewardStar, 7);
    EXPECT_EQ(p.RewardCoin, 200);
    EXPECT_EQ(p.RewardHeart, 1);
    EXPECT_EQ(p.RewardMedal, 30);
    EXPECT_EQ(p.CatDataInPuzzle(), finish->chara);
    p.Set(finish);
    EXPECT_EQ(p.RewardStar, 14);
    EXPECT_EQ(p.RewardCoin, 400);
}

TEST_F(WindowParameterTest, ConstructorsThatFillDefaults) {
    EXPECT_EQ(ToAllClearWindowPara("x", false).TxtTitle, "おめでとう");
    EXPECT_EQ(ToAllClearWindowPara("x", "t", true).TxtTitle, "t");
    EXPECT_EQ(ToStarShortageWindowPara().Title, "星が足りません");
    EXPECT_EQ(ToInvitationWindowPara({true}).IsConnectSNS, (std::vector<bool>{true}));
    EXPECT_EQ(ToSetHeartBonusWindowPara(3, nullptr).ValueCurrent, 3);
    auto stage = Stage(2, 0, 4);
    stage->tareget_score = 1200;
    EXPECT_EQ(ToScoreResetWindowPara(stage, nullptr).CurrentScore, 1200);
    ToEquipPupopWindowPara small("t", "c", "b", 5, nullptr, "(c)");
    EXPECT_TRUE(small.SecondContent.empty());
    EXPECT_FALSE(small.IsBigWindow);
    ToEquipPupopWindowPara big("t", "c", "b", 5, nullptr, "second", true, "(c)");
    EXPECT_EQ(big.SecondContent, "second");
    EXPECT_TRUE(big.IsBigWindow);
    EXPECT_EQ(big.TxtCopywiter, "(c)");
    // The guide's and the tutorial window's onClose go into the base OnClose.
    int closed = 0;
    ToGuideWindowPara guide(nullptr, [&] { ++closed; }, nullptr);
    ToTutorialWindowArg tutorial(3, [&] { ++closed; }, nullptr);
    guide.OnClose();
    tutorial.OnClose();
    EXPECT_EQ(closed, 2);
    // Every parameter starts with the animation on.
    EXPECT_TRUE(ToWebViewWindowPara("t", "u").IsPlayOpenCloseAnime);
    EXPECT_FALSE(WindowParameter(false).IsPlayOpenCloseAnime);
}
