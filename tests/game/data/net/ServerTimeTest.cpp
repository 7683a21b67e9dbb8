/*
 * Checks the server clock, which takes a server date and adds the real time passed since the
 * record was made. Tests move engine time in half-second frames and compare dates as text, so
 * expected values can be read directly. Date texts must match one exact form; a bad current date
 * gives no record, while a missing next update or sale end reads as the null time.
 */
#include "game/data/net/ServerTime.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/DateFormat.h"
#include "game/data/requests/SchedulerData.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const DateUtils::DateTime& d) { return engine::text::FormatDateTime(d.Calendar(), "yyyy-MM-dd HH:mm:ss"); }

// Dereferences the parse result unchecked, so pass only literals in the exact server form.
DateUtils::DateTime Date(const char* text) { return *ServerTime::ParseServerDate(text); }

class ServerTimeTest : public HeadlessTest {
protected:
    // Frame times that add up exactly in binary.
    void SetUp() override { StartEngine(0.5f); }
    // Lands exactly on the target only when it is a multiple of the 0.5 second frame; otherwise it
    // overshoots.
    static void RunUntil(double realtime) {
        while (engine::Time::realtimeSinceStartup() < realtime) Frames(1);
    }
};

TEST_F(ServerTimeTest, AdvancesWithRealTimeSinceTheRecordWasMade) {
    RunUntil(100.0);
    ASSERT_EQ(engine::Time::realtimeSinceStartup(), 100.0);
    ServerTime t(Date("2019-05-01 12:00:00"));
    EXPECT_EQ(t.timeSicneStart, 100.0f);
    EXPECT_EQ(Text(t.CulculatedNow()), "2019-05-01 12:00:00");
    EXPECT_EQ(t.NextUpdateTime(), ServerTime::nullTime);

    // A stopped game clock does not stop the server clock.
    engine::Time::SetTimeScale(0);
    RunUntil(190.0);
    EXPECT_EQ(Text(t.CulculatedNow()), "2019-05-01 12:01:30");
    EXPECT_EQ(Text(t.NowDate()), "2019-05-01 12:00:00");
    engine::Time::SetTimeScale(1);

    // Across midnight and a month end.
    t.SetNowDate(Date("2019-04-30 23:59:00"));
    // SetNowDate replaces the date but not the starting time: 90 seconds have passed since second
    // 100, so 23:59:00 becomes 00:00:30.
    EXPECT_EQ(Text(t.CulculatedNow()), "2019-05-01 00:00:30");
}

TEST_F(ServerTimeTest, RecordFromAnswerTexts) {
    RunUntil(10.0);
    auto t = ServerTime::FromServerTexts("2019-05-01 12:00:00", "2019-05-02 00:00:00");
    ASSERT_TRUE(t);
    EXPECT_EQ(Text(t->NowDate()), "2019-05-01 12:00:00");
    EXPECT_EQ(Text(t->NextUpdateTime()), "2019-05-02 00:00:00");
    EXPECT_EQ(t->timeSicneStart, 10.0f);

    auto noSchedule = ServerTime::FromServerTexts("2019-05-01 12:00:00", "");
    ASSERT_TRUE(noSchedule);
    EXPECT_EQ(noSchedule->NextUpdateTime(), ServerTime::nullTime);

    // Only the exact form is a server time; the caller then keeps the clock it has.
    engine::LogCapture log;
    // The list includes a day that does not exist, 30 February, and a leading space, so neither
    // rolling over nor trimming is accepted.
    for (const char* bad : {"", "2019-05-01T12:00:00", "2019-05-01 12:00", "2019-5-1 12:00:00", "2019-02-30 12:00:00",
                            " 2019-05-01 12:00:00"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ServerTime::FromServerTexts(bad, "2019-05-02 00:00:00"));
    }
    EXPECT_TRUE(log.Contains("server_date_time"));
}

TEST(SchedulerDataTest, SaleEndsReadExactlyOrAsTheNullTime) {
    SchedulerData s;
    s.coin_sale_end = "2019-05-06 23:59:59";
    EXPECT_EQ(Text(s.CoinSaleEnd()), "2019-05-06 23:59:59");
    EXPECT_EQ(s.PersonalSaleEnd(), ServerTime::nullTime);
    EXPECT_EQ(s.PersonalSaleEnd().Ticks, 0);
    s.personal_sale_end = "2019/05/06";
    // Slashes in place of dashes give the null time, the same as an empty field.
    EXPECT_EQ(s.PersonalSaleEnd(), ServerTime::nullTime);
}

}  // namespace
