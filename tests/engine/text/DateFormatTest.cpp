/*
 * Checks date formatting and exact parsing against tables of patterns, then joins the two in a
 * round trip. Parsing must match the whole text and refuses with nullopt whatever does not fit,
 * including dates that do not exist. Fields that the pattern leaves out come from a default date,
 * which is 1 January of year 1 at midnight unless the caller passes another.
 */
#include "engine/text/DateFormat.h"

#include <gtest/gtest.h>

#include "DateTimePrint.h"

namespace engine::text {
namespace {

// Turns both sides of a comparison into text, so that a refusal can be compared and read like a
// value. Six fraction digits show the full microseconds.
std::string Show(const std::optional<DateTime>& t) {
    if (!t) return "(refused)";
    return FormatDateTime(*t, "yyyy-MM-dd HH:mm:ss.ffffff");
}

TEST(DateFormat, FormatsCustomPatterns) {
    // The last field counts microseconds. Fractions are cut, not rounded, and keep their leading
    // digits: 123456 gives 123 for fff and 1 for f.
    const DateTime t{2024, 3, 5, 7, 8, 9, 123'456};
    const DateTime evening{2024, 3, 5, 19, 5, 0};
    struct Case {
        DateTime value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {t, "yyyy-MM-dd HH:mm:ss", "2024-03-05 07:08:09"},
        {t, "yyyy/MM/dd HH:mm", "2024/03/05 07:08"},
        {t, "yyyy/MM/dd HH:mm:ss", "2024/03/05 07:08:09"},
        {t, "MM/dd", "03/05"},
        {t, "HH:mm", "07:08"},
        {t, "MM-dd HH:mmまで", "03-05 07:08まで"},
        {t, "M/d H:m:s", "3/5 7:8:9"},
        {t, "yy y yyyyy", "24 24 02024"},
        {{5, 1, 1}, "yyyy y", "0005 5"},
        {t, "ss.fff ss.f", "09.123 09.1"},
        {{2024, 3, 5, 7, 8, 9, 120'000}, "ss.FFF", "09.12"},
        {{2024, 3, 5, 7, 8, 9}, "ss.FFF", "09"},  // no fraction: the point goes too
        {evening, "h:mm tt", "7:05 PM"},
        {{2024, 3, 5, 0, 5}, "hh:mm t", "12:05 A"},
        {t, "ddd, dd MMM yyyy", "Tue, 05 Mar 2024"},
        {t, "dddd d MMMM", "Tuesday 5 March"},
        {t, "'Day' d \"at\" H\\h", "Day 5 at 7h"},
        {t, "%d", "5"},
        {t, "%H%m", "78"},
    };
    // In the rows, one or two y give the year within its century, and longer runs pad the full
    // year with zeros. Hour 0 shows as 12 on the 12-hour clock. A percent sign lets a single
    // letter stand as a pattern, so %H%m gives 7 and 8 side by side.
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.value, c.pattern), c.text) << c.pattern;
}

// A doubled letter such as MM wants both digits, while a single M takes one or two. Two-digit
// years fall in different centuries: 24 is read as 2024 but 75 as 1975. A seventh fraction digit
// is accepted and dropped, and a field given twice must agree, so "05 06" for "dd dd" is refused.
TEST(DateFormat, ParseIsExact) {
    const char* kApp = "yyyy-MM-dd HH:mm:ss";
    struct Case {
        const char* text;
        const char* pattern;
        std::optional<DateTime> result;
    } cases[] = {
        {"2024-03-05 07:08:09", kApp, DateTime{2024, 3, 5, 7, 8, 9}},
        {"0001-01-01 00:00:00", kApp, DateTime::Min()},
        {"9999-12-31 23:59:59", kApp, DateTime{9999, 12, 31, 23, 59, 59}},
        // leap days
        {"2024-02-29 12:00:00", kApp, DateTime{2024, 2, 29, 12}},
        {"2000-02-29 00:00:00", kApp, DateTime{2000, 2, 29}},
        {"2023-02-29 12:00:00", kApp, std::nullopt},
        {"1900-02-29 12:00:00", kApp, std::nullopt},
        // impossible values
        {"2024-02-30 00:00:00", kApp, std::nullopt},
        {"2024-04-31 00:00:00", kApp, std::nullopt},
        {"2024-13-01 00:00:00", kApp, std::nullopt},
        {"2024-00-10 00:00:00", kApp, std::nullopt},
        {"0000-01-01 00:00:00", kApp, std::nullopt},
        {"2024-03-05 24:00:00", kApp, std::nullopt},
        {"2024-03-05 23:60:00", kApp, std::nullopt},
        {"2024-03-05 23:59:60", kApp, std::nullopt},
        // any deviation from the pattern
        {"2024-03-05 07:08:09Z", kApp, std::nullopt},
        {"2024-03-05 07:08:09+09:00", kApp, std::nullopt},
        {"2024-03-05 07:08:09.5", kApp, std::nullopt},
        {"2024-03-05 07:08", kApp, std::nullopt},
        {"2024-03-05", kApp, std::nullopt},
        {"2024-03-05T07:08:09", kApp, std::nullopt},
        {"2024-3-05 07:08:09", kApp, std::nullopt},
        {"2024-03-05 7:08:09", kApp, std::nullopt},
        {"24-03-05 07:08:09", kApp, std::nullopt},
        {"12024-03-05 07:08:09", kApp, std::nullopt},
        {" 2024-03-05 07:08:09", kApp, std::nullopt},
        {"2024-03-05 07:08:09 ", kApp, std::nullopt},
        {"2024-03-05  07:08:09", kApp, std::nullopt},
        {"2024/03/05 07:08:09", kApp, std::nullopt},
        {"２０２４-03-05 07:08:09", kApp, std::nullopt},
        {"", kApp, std::nullopt},
        // other patterns
        {"2024/03/05 07:08", "yyyy/MM/dd HH:mm", DateTime{2024, 3, 5, 7, 8}},
        {"3/5 7:8", "M/d H:m", DateTime{1, 3, 5, 7, 8}},
        {"03/05 07:08", "M/d H:m", DateTime{1, 3, 5, 7, 8}},
        {"7:05 PM", "h:mm tt", DateTime{1, 1, 1, 19, 5}},
        {"12:05 am", "h:mm tt", DateTime{1, 1, 1, 0, 5}},
        {"12:05", "hh:mm", DateTime{1, 1, 1, 12, 5}},
        {"13:05 PM", "h:mm tt", std::nullopt},
        {"09.123", "ss.fff", DateTime{1, 1, 1, 0, 0, 9, 123'000}},
        {"09.12", "ss.fff", std::nullopt},
        {"09.1234567", "ss.fffffff", DateTime{1, 1, 1, 0, 0, 9, 123'456}},
        {"09.12", "ss.FFF", DateTime{1, 1, 1, 0, 0, 9, 120'000}},
        {"Tue, 05 Mar 2024", "ddd, dd MMM yyyy", DateTime{2024, 3, 5}},
        {"Mon, 05 Mar 2024", "ddd, dd MMM yyyy", std::nullopt},  // 5 March 2024 was a Tuesday
        {"24-03-05", "yy-MM-dd", DateTime{2024, 3, 5}},
        {"75-03-05", "yy-MM-dd", DateTime{1975, 3, 5}},
        {"Day 5", "'Day' d", DateTime{1, 1, 5}},
        {"2024-03-05 07:08", "yyyy-MM-dd HH:mm zzz", std::nullopt},
        {"2024", "'yyyy", std::nullopt},  // unclosed quote
        {"05 05", "dd dd", DateTime{1, 1, 5}},
        {"05 06", "dd dd", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Show(ParseDateTimeExact(c.text, c.pattern)), Show(c.result)) << c.text << " / " << c.pattern;
    }
}

// The day is checked after the defaults are filled in: 29 February stands with 2024 and is refused
// with 2023. Time fields are filled in as well, which is where the 59 seconds in the last line
// come from, while hour and minute are taken from the text.
TEST(DateFormat, MissingDateFieldsComeFromTheDefaults) {
    EXPECT_EQ(ParseDateTimeExact("02/29", "MM/dd", DateTime{2024, 1, 1}), (DateTime{2024, 2, 29}));
    EXPECT_EQ(ParseDateTimeExact("02/29", "MM/dd", DateTime{2023, 1, 1}), std::nullopt);
    EXPECT_EQ(ParseDateTimeExact("07:08", "HH:mm", DateTime{2024, 3, 5, 23, 59, 59}), (DateTime{2024, 3, 5, 7, 8, 59}));
}

TEST(DateFormat, ParseReadsBackWhatFormatWrites) {
    // Fractions are whole milliseconds, because the patterns write three digits and anything finer
    // would be lost. The 5000 microseconds must come out as 005.
    const DateTime values[] = {{2024, 2, 29, 23, 59, 59, 999'000}, {1, 1, 1}, {9999, 12, 31, 12, 0, 1, 5'000}};
    // The last pattern has no separators, so field widths alone divide the text: the first value
    // becomes 20240229235959999. The second one writes a weekday, which has to agree with the date
    // when read back.
    for (const char* pattern : {"yyyy-MM-dd HH:mm:ss.fff", "dddd, MMMM d, yyyy h:mm:ss.fff tt", "yyyyMMddHHmmssfff"}) {
        for (const DateTime& t : values) {
            const std::string text = FormatDateTime(t, pattern);
            EXPECT_EQ(ParseDateTimeExact(text, pattern), t) << pattern << " " << text;
        }
    }
}

}  // namespace
}  // namespace engine::text
