/*
 * Checks a calendar type against a linear count of microseconds that starts at 0001-01-01 00:00.
 * Known moments are converted in both directions, then long walks over the range look for a day or
 * a leap year that the conversion gets wrong. Later tests cover validity, arithmetic across
 * calendar borders and counts beyond either end. DateTimePrint.h supplies the printer that gtest
 * uses to show the fields of a value when a comparison fails.
 */
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

#include "DateTimePrint.h"
#include "engine/core/Log.h"

namespace engine::text {
namespace {

// A tick is 100 ns, so ten of them make one microsecond: 621355968000000000 ticks are
// 62135596800000000 microseconds.
TEST(DateTime, CountsFromYearOneLikeTheRuntimesTicks) {
    struct Case {
        DateTime t;
        std::int64_t micros;
    } cases[] = {
        {DateTime::Min(), 0},
        {{1, 1, 2}, 86'400'000'000},
        {DateTime::UnixEpoch(), 62'135'596'800'000'000},  // 621355968000000000 ticks
        {{2000, 2, 29, 12, 34, 56, 789'000}, 63'087'424'496'789'000},
        {DateTime::Max(), 315'537'897'599'999'999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.micros);
        EXPECT_EQ(c.t.ToMicroseconds(), c.micros);
        EXPECT_EQ(DateTime::FromMicroseconds(c.micros), c.t);
        // Whole seconds drop the fraction, so Max, with its 999999 microseconds, still gives
        // 315537897599.
        EXPECT_EQ(c.t.ToSeconds(), c.micros / 1'000'000);
    }
    // Unix seconds of a known moment, both sides read in the same zone.
    const DateTime may{2024, 5, 1, 12, 0, 0};
    EXPECT_EQ(may.ToSeconds() - DateTime::UnixEpoch().ToSeconds(), 1'714'564'800);
}

TEST(DateTime, EveryYearHasItsDaysAndEveryDayRoundTrips) {
    // Each length comes from the start of the following year, so the loop ends at 9998: the year
    // 10000 is not a valid date.
    for (int year = 1; year < 9999; ++year) {
        const std::int64_t days = (DateTime{year + 1, 1, 1}.ToSeconds() - DateTime{year, 1, 1}.ToSeconds()) / 86'400;
        ASSERT_EQ(days, DateTime::IsLeapYear(year) ? 366 : 365) << year;
    }
    // A walk over the whole range in steps that land on every day of the month.
    for (std::int64_t day = 0; day < 3'652'059; day += 97) {
        // 3661 seconds put the time at 01:01:01, so a mix-up between the day and the time of day
        // would show. The bound 3652059 is the number of days in the years 1 to 9999.
        const DateTime t = DateTime::FromSeconds(day * 86'400 + 3'661);
        ASSERT_TRUE(t.IsValid()) << day;
        ASSERT_EQ(t.ToSeconds(), day * 86'400 + 3'661) << day;
        // Sunday is 0. Day 0 is a Monday and gives 1, day 6 gives 7 % 7 = 0.
        ASSERT_EQ(t.DayOfWeek(), (day + 1) % 7) << day;
    }
}

TEST(DateTime, LeapYearsAndValidity) {
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);

    // Most refused rows put one field just past its limit, such as hour 24 or second 60. Fields
    // left out of a row are zero, which makes a bare date midnight.
    const std::pair<DateTime, bool> cases[] = {
        {{2024, 2, 29}, true},  {{2023, 2, 29}, false},  {{1900, 2, 29}, false}, {{2000, 2, 29}, true},
        {{2024, 2, 30}, false}, {{2024, 4, 31}, false},  {{2024, 12, 31, 23, 59, 59, 999'999}, true},
        {{0, 1, 1}, false},     {{10000, 1, 1}, false},  {{2024, 0, 1}, false},  {{2024, 1, 0}, false},
        {{2024, 1, 1, 24}, false}, {{2024, 1, 1, 0, 60}, false}, {{2024, 1, 1, 0, 0, 60}, false},
        {{2024, 1, 1, 0, 0, 0, 1'000'000}, false},
    };
    for (const auto& [t, valid] : cases) {
        EXPECT_EQ(t.IsValid(), valid) << testing::PrintToString(t);
    }
}

TEST(DateTime, ArithmeticCrossesDaysMonthsYearsAndLeapDays) {
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((DateTime{2024, 2, 28, 23, 59, 59}.AddSeconds(1)), (DateTime{2024, 2, 29}));
    EXPECT_EQ((DateTime{2023, 2, 28, 23, 59, 59}.AddSeconds(1)), (DateTime{2023, 3, 1}));
    EXPECT_EQ((DateTime{2023, 12, 31, 23, 59, 59, 999'999}.AddMicroseconds(1)), (DateTime{2024, 1, 1}));
    // From 29 February 2024 it takes 366 days to reach 1 March 2025, so 365 stop one day earlier.
    EXPECT_EQ((DateTime{2024, 2, 29}.AddDays(365)), (DateTime{2025, 2, 28}));
    EXPECT_EQ((DateTime{2024, 3, 1}.AddSeconds(-1)), (DateTime{2024, 2, 29, 23, 59, 59}));
    EXPECT_EQ((DateTime{2024, 1, 1}.DayOfWeek()), 1);  // Monday
    EXPECT_EQ(DateTime::UnixEpoch().DayOfWeek(), 4);  // Thursday
    EXPECT_EQ((DateTime{2024, 12, 31}.DayOfYear()), 366);
    // The larger fields decide first: 31 January comes before 1 February although its day number
    // is higher.
    EXPECT_LT((DateTime{2024, 1, 31}), (DateTime{2024, 2, 1}));
    EXPECT_LT((DateTime{2024, 1, 1, 0, 0, 0, 1}), (DateTime{2024, 1, 1, 0, 0, 1}));
}

TEST(DateTime, CountsOutsideTheRangeAreClampedAndLogged) {
    LogCapture log;
    EXPECT_EQ(DateTime::FromMicroseconds(-1), DateTime::Min());
    EXPECT_EQ(DateTime::Max().AddSeconds(1), DateTime::Max());
    // The extreme second counts would not fit 64 bits once multiplied into microseconds, yet they
    // must still land on the nearer end.
    EXPECT_EQ(DateTime::FromSeconds(INT64_MAX), DateTime::Max());
    EXPECT_EQ(DateTime::FromSeconds(INT64_MIN), DateTime::Min());
    EXPECT_EQ(log.Count("outside years"), 4);
}

}  // namespace
}  // namespace engine::text
