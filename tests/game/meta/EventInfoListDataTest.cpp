// An event-list entry's period, kind and sub-kind, and what the last play's finish answer
// asks of the island: the rules every window and step reads instead of its own copy.
#include "game/data/net/ServerTime.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/data/store/DataManager.h"
#include "game/meta/EventInfoListData.h"
#include "game/puzzle/PuzzleToMapData.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Builds event entries and finish answers by hand and checks what is derived from them. At turns
// text into a time through the server's own date parser; when that fails it marks the test failed
// and returns a default time, so the remaining checks still run. Period fills in an entry's dates
// as text. State is tried first with an explicit now and then against the ServerTime held in
// DataManager, which needs the engine fixture.
DateUtils::DateTime At(const char* text) {
    auto t = ServerTime::ParseServerDate(text);
    EXPECT_TRUE(t) << text;
    return t ? *t : DateUtils::DateTime{};
}

// The dates stay as raw text, so a case can pass an empty or malformed one and it is State that
// has to cope. infoStart comes last because few cases need it.
EventInfoListData Period(const char* from, const char* to, const char* infoEnd, const char* infoStart = "") {
    EventInfoListData e;
    e.type = 20;
    e.from_date = from;
    e.to_date = to;
    e.info_start = infoStart;
    e.info_end = infoEnd;
    return e;
}

// The entry is Open from from_date to to_date with both ends included, then OnlyInfo up to and
// including info_end, and Close otherwise. An info_end at or before to_date leaves no results
// period.
TEST(EventInfoListDataTest, StateFollowsThePeriodAtTheGivenNow) {
    const char* from = "2019-05-01 12:00:00";
    const char* to = "2019-05-08 12:00:00";
    const char* infoEnd = "2019-05-10 12:00:00";
    struct Case {
        const char* what;
        EventInfoListData event;
        const char* now;
        CurrentEventState state;
    };
    // With to at 12:00:00 on the 8th, that second is still Open and 12:00:01 is OnlyInfo; with
    // info_end at 12:00:00 on the 10th, 12:00:01 is Close. A later info_start does not delay the
    // opening. An empty info_end matters only once to_date has passed, while an unreadable
    // from_date or empty to_date closes the entry even in mid-period.
    const Case cases[] = {
        {"a second before from", Period(from, to, infoEnd), "2019-05-01 11:59:59", CurrentEventState::Close},
        {"at from", Period(from, to, infoEnd), "2019-05-01 12:00:00", CurrentEventState::Open},
        {"inside", Period(from, to, infoEnd), "2019-05-04 00:00:00", CurrentEventState::Open},
        {"at to", Period(from, to, infoEnd), "2019-05-08 12:00:00", CurrentEventState::Open},
        {"a second after to", Period(from, to, infoEnd), "2019-05-08 12:00:01", CurrentEventState::OnlyInfo},
        {"at info_end", Period(from, to, infoEnd), "2019-05-10 12:00:00", CurrentEventState::OnlyInfo},
        {"after info_end", Period(from, to, infoEnd), "2019-05-10 12:00:01", CurrentEventState::Close},
        {"no results period", Period(from, to, to), "2019-05-08 12:00:01", CurrentEventState::Close},
        {"info_end before to", Period(from, to, "2019-05-07 00:00:00"), "2019-05-08 12:00:01",
         CurrentEventState::Close},
        {"info_start later than from", Period(from, to, infoEnd, "2019-05-03 00:00:00"), "2019-05-01 12:00:00",
         CurrentEventState::Open},
        // Dates that do not read: closed, never a guess.
        {"unreadable from", Period("2019/05/01 12:00", to, infoEnd), "2019-05-04 00:00:00", CurrentEventState::Close},
        {"empty to", Period(from, "", infoEnd), "2019-05-04 00:00:00", CurrentEventState::Close},
        {"empty info_end, inside", Period(from, to, ""), "2019-05-04 00:00:00", CurrentEventState::Open},
        {"empty info_end, after to", Period(from, to, ""), "2019-05-09 00:00:00", CurrentEventState::Close},
    };
    for (const Case& c : cases) EXPECT_EQ(c.event.State(At(c.now)), c.state) << c.what;
}

// The tens of the code give the kind and the units the sub-kind: 22 is a small event ranked by
// score. A code such as 24 keeps its kind but has no sub-kind, and 31 yields no small sub-kind
// because it is a middle event. A negative code has no kind at all, so -20 must not be read as 20.
TEST(EventInfoListDataTest, KindSubKindAndPlayStatusComeFromTheCodes) {
    using LumoraProject::EventType;
    struct Case {
        int type;
        EventType kind;
        SmallEventType small;
    };
    const Case cases[] = {
        {10, EventType::BigEvent, SmallEventType::None},
        {20, EventType::SmallEvent, SmallEventType::RankingPoint},
        {22, EventType::SmallEvent, SmallEventType::RankingScore},
        {23, EventType::SmallEvent, SmallEventType::RankingScoreTotal},
        {24, EventType::SmallEvent, SmallEventType::None},
        {31, EventType::MiddleEvent, SmallEventType::None},
        {-20, EventType::None, SmallEventType::None},
    };
    for (const Case& c : cases) {
        EventInfoListData e;
        e.type = c.type;
        EXPECT_EQ(e.evntType(), c.kind) << c.type;
        EXPECT_EQ(e.smlEventType(), c.small) << c.type;
    }
    EventInfoListData e;
    e.play_status = 3;
    EXPECT_EQ(e.PlayStatus(), EventStatus::Clear);
}

class EventStateOnTheServerClockTest : public HeadlessTest {
protected:
    void SetUp() override { StartEngine(0.1f); }
    // Replaces the stored ServerTime, which is what State() without an argument measures against.
    static void SetClock(const char* now) {
        DataManager::Instance()->SetData<ServerTime>(std::make_shared<ServerTime>(At(now)));
    }
};

TEST_F(EventStateOnTheServerClockTest, EveryReadTakesTheServerClocksNow) {
    // The same const entry is read under three clocks, so a state remembered from an earlier read
    // would fail here. The last clock goes back before from_date, and the entry closes again.
    const EventInfoListData e = Period("2019-05-01 12:00:00", "2019-05-08 12:00:00", "2019-05-10 12:00:00");
    SetClock("2019-05-08 12:00:00");
    EXPECT_EQ(e.State(), CurrentEventState::Open);
    SetClock("2019-05-08 12:00:01");
    EXPECT_EQ(e.State(), CurrentEventState::OnlyInfo);
    // The clock the store holds is the server's, however far the device's calendar is.
    SetClock("2019-04-01 00:00:00");
    EXPECT_EQ(e.State(), CurrentEventState::Close);
}

TEST(PuzzleToMapDataTest, TheFinishAnswerSaysWhatTheIslandDoesOnItsReturn) {
    PuzzleToMapData none;
    // -1 stands for no finish answer at all; an answer that opens no story gives 0, as checked
    // below. The other questions can be asked without an answer too and are false.
    EXPECT_EQ(none.OpenStoryID(), -1);
    EXPECT_FALSE(none.IsHadEventReward());
    EXPECT_FALSE(none.IsMapEvent());
    EXPECT_FALSE(none.IsGoAdventure());

    PuzzleToMapData back;
    back.FinishData = std::make_shared<PuzzleFinish>();
    EXPECT_EQ(back.OpenStoryID(), 0);
    EXPECT_FALSE(back.IsGoAdventure()) << "no cat taken along";
    // The answer is changed in place after being handed over, so the results below must be read
    // from it at each call.
    back.FinishData->open_story_id = 12;
    back.FinishData->is_force_to_main = true;
    back.FinishData->chara = std::make_shared<PuzzleFinish::Chara>();
    EXPECT_EQ(back.OpenStoryID(), 12);
    EXPECT_TRUE(back.IsHadEventReward());
    EXPECT_TRUE(back.IsMapEvent());
    EXPECT_FALSE(back.IsGoAdventure()) << "the cat came home";
    // Going on an adventure takes both a chara and its is_released flag. A missing chara and one
    // that is not released both give false.
    back.FinishData->chara->is_released = true;
    EXPECT_TRUE(back.IsGoAdventure());
}

}  // namespace
