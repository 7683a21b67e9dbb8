#include "game/framework/util/DateUtils.h"

#include "engine/core/Log.h"
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

using DT = DateUtils::DateTime;
using Kind = DateUtils::DateTimeKind;
constexpr std::int64_t kSecond = DT::TicksPerSecond;

DT Make(int y, int mo, int d, int h, int mi, int s, Kind kind) {
    engine::text::DateTime c;
    c.year = y;
    c.month = mo;
    c.day = d;
    c.hour = h;
    c.minute = mi;
    c.second = s;
    return DT::FromCalendar(c, kind);
}

// Runs each test in a chosen device zone and puts the old one back.
class DateUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    }
    void TearDown() override {
        if (savedTz_) setenv("TZ", savedTz_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    static void Zone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::optional<std::string> savedTz_;
};

TEST_F(DateUtilsTest, TheEpochIsReadAsDeviceLocalTime) {
    constexpr std::int64_t kNineHoursMicros = 9LL * 3600 * 1'000'000;
    const DT instant = Make(2024, 5, 1, 12, 34, 56, Kind::Utc);  // Unix time 1714566896

    Zone("UTC");
    const std::int64_t utcMicros = DateUtils::GetUnixTime(instant, true);
    EXPECT_EQ(utcMicros, 1'714'566'896LL * 1'000'000);
    EXPECT_EQ(DateUtils::GetUnixTime(instant, false), 1'714'566'896LL);

    Zone("Asia/Tokyo");
    EXPECT_EQ(DateUtils::GetUnixTime(instant, true) - utcMicros, kNineHoursMicros);
    // The same moment on a Tokyo device's clock.
    EXPECT_EQ(DateUtils::GetUnixTime(Make(2024, 5, 1, 21, 34, 56, Kind::Local), true) - utcMicros, kNineHoursMicros);

    // The request stamp as it is built: from the device's current local time.
    Zone("UTC");
    const std::int64_t nowUtc = DateUtils::GetUnixTime(DateUtils::GetCurrentTime(), true);
    Zone("Asia/Tokyo");
    const std::int64_t nowTokyo = DateUtils::GetUnixTime(DateUtils::GetCurrentTime(), true);
    EXPECT_GE(nowTokyo - nowUtc, kNineHoursMicros);
    EXPECT_LT(nowTokyo - nowUtc, kNineHoursMicros + 1'000'000);
    EXPECT_NEAR(static_cast<double>(nowUtc), static_cast<double>(std::time(nullptr)) * 1e6, 2e6);
}

TEST_F(DateUtilsTest, ElapsedTimeIsTruncatedTowardsZero) {
    Zone("UTC");
    struct Case {
        std::int64_t ticks;
        bool isMicro;
        std::int64_t expected;
    };
    const std::vector<Case> cases = {
        {15, true, 1},                        // 1.5 us
        {-15, true, -1},
        {9, true, 0},
        {kSecond + kSecond / 2, false, 1},    // 1.5 s
        {-(kSecond + kSecond / 2), false, -1},
        {kSecond - 1, false, 0},
        {kSecond - 1, true, 999'999},
        {3600 * kSecond, true, 3'600'000'000LL},
    };
    const DT from = Make(2020, 1, 1, 0, 0, 0, Kind::Utc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        const DT to{from.Ticks + c.ticks, Kind::Utc};
        EXPECT_EQ(DateUtils::GetElapsedSeconds(from, to, c.isMicro), c.expected);
    }
}

TEST_F(DateUtilsTest, ParsingAdmitsExactlyTheAppFormat) {
    Zone("UTC");
    const DT fallback = Make(2001, 2, 3, 4, 5, 6, Kind::Utc);
    struct Case {
        const char* text;
        std::optional<DT> expected;  // nullopt: refused
    };
    const std::vector<Case> cases = {
        {"2024-02-29 23:59:59", Make(2024, 2, 29, 23, 59, 59, Kind::Unspecified)},
        {"1970-01-01 00:00:00", DateUtils::UNIX_EPOCH},
        {"9999-12-31 23:59:59", Make(9999, 12, 31, 23, 59, 59, Kind::Unspecified)},
        {"2024-02-30 12:00:00", std::nullopt},   // 30 February
        {"2023-02-29 12:00:00", std::nullopt},   // not a leap year
        {"1900-02-29 12:00:00", std::nullopt},
        {"2024-01-01 24:00:00", std::nullopt},
        {"2024-01-01 12:00:00Z", std::nullopt},  // zone suffixes
        {"2024-01-01 12:00:00+09:00", std::nullopt},
        {"2024-01-01 12:00", std::nullopt},      // no seconds
        {"2024-1-01 12:00:00", std::nullopt},
        {" 2024-01-01 12:00:00", std::nullopt},
        {"2024/01/01 12:00:00", std::nullopt},
        {"2024-01-01T12:00:00", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        const DT byDefault = DateUtils::GetDateTimeFromString(c.text);
        const DT withFallback = DateUtils::GetDateTimeFromString(c.text, fallback);
        if (c.expected) {
            EXPECT_EQ(byDefault, *c.expected);
            EXPECT_EQ(byDefault.Kind, Kind::Unspecified);
            EXPECT_EQ(withFallback, *c.expected);
            EXPECT_FALSE(log.Contains("GetDateTimeFromString"));
        } else {
            EXPECT_EQ(byDefault, DateUtils::UNIX_EPOCH);
            EXPECT_EQ(withFallback, fallback);
            EXPECT_EQ(log.Count("GetDateTimeFromString FormatException "), 2);
        }
    }
    engine::LogCapture log;
    EXPECT_EQ(DateUtils::GetDateTimeFromString("", fallback), fallback);
    EXPECT_EQ(DateUtils::GetDateTimeFromString(""), DateUtils::UNIX_EPOCH);
    EXPECT_FALSE(log.Contains("GetDateTimeFromString"));  // an empty text is not an error
}

TEST_F(DateUtilsTest, APeriodRunsFromItsStartUpToButNotIncludingItsEnd) {
    Zone("Asia/Tokyo");
    const DT now = DateUtils::GetCurrentTime();
    const DT thisSecond{now.Ticks - now.Ticks % kSecond, Kind::Local};
    const DT later{thisSecond.Ticks + 5 * kSecond, Kind::Local};
    EXPECT_TRUE(DateUtils::IsValidDate(thisSecond, DateUtils::DATE_MAX));   // start == now
    EXPECT_FALSE(DateUtils::IsValidDate(DateUtils::UNIX_EPOCH, thisSecond));  // end == now
    EXPECT_FALSE(DateUtils::IsValidDate(later, DateUtils::DATE_MAX));
    EXPECT_TRUE(DateUtils::IsValidDate(DateUtils::UNIX_EPOCH, later));
    EXPECT_TRUE(DateUtils::IsCurrentPastTime(thisSecond));
    EXPECT_FALSE(DateUtils::IsCurrentPastTime(later));

    struct Case {
        const char* start;
        const char* end;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"", "", true},  // from the epoch to the largest date
        {"2000-01-01 00:00:00", "2999-01-01 00:00:00", true},
        {"2999-01-01 00:00:00", "", false},
        {"", "2000-01-01 00:00:00", false},
        {"not a date", "", true},   // an unparsable start is the epoch
        {"", "2999-02-30 00:00:00", false},  // an unparsable end is the epoch: over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " .. " + c.end);
        EXPECT_EQ(DateUtils::IsValidDate(c.start, c.end), c.valid);
    }
}

TEST_F(DateUtilsTest, UniversalTimeUsesTheZonesOffsetAtThatDate) {
    struct Case {
        const char* zone;
        const char* local;
        const char* utc;
    };
    const std::vector<Case> cases = {
        {"Asia/Tokyo", "2024-05-01 09:00:00", "2024-05-01 00:00:00"},
        {"Asia/Tokyo", "2024-01-01 03:00:00", "2023-12-31 18:00:00"},
        {"UTC", "2024-05-01 09:00:00", "2024-05-01 09:00:00"},
        {"America/New_York", "2024-07-01 12:00:00", "2024-07-01 16:00:00"},  // summer time
        {"America/New_York", "2024-01-15 12:00:00", "2024-01-15 17:00:00"},
        {"Asia/Tokyo", "garbage", "1969-12-31 15:00:00"},  // the epoch, converted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.local);
        Zone(c.zone);
        EXPECT_EQ(DateUtils::GetUniversalTime(c.local), std::optional<std::string>(c.utc));
    }
}

TEST_F(DateUtilsTest, UtcOffsetIsTheWholeHoursPart) {
    struct Case {
        const char* zone;
        int hours;
    };
    // POSIX zone texts count west of UTC: "IST-5:30" is UTC+5:30.
    const std::vector<Case> cases = {
        {"UTC", 0}, {"Asia/Tokyo", 9}, {"IST-5:30", 5}, {"NST3:30", -3}, {"XST-0:45", 0}, {"YST11", -11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        Zone(c.zone);
        EXPECT_EQ(DateUtils::GetUtcOffset(), c.hours);
    }
}

}  // namespace
