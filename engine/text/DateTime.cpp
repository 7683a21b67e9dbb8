/*
 * Converts between calendar fields and a linear count of microseconds or seconds starting at
 * 0001-01-01 00:00:00. Both directions go through a day number, computed on years that begin in
 * March, and the weekday and day of the year come from that number as well. Conversion from a
 * count clamps to the supported years, while conversion to a count uses the fields unchecked, so
 * callers should test IsValid first.
 */
#include "engine/text/DateTime.h"

#include "engine/core/Log.h"

namespace engine::text {
namespace {

// Days from 0001-01-01 to the given date (after H. Hinnant's days_from_civil, with
// the era arithmetic shifted so that every valid year is non-negative).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last,
    // where it shifts no later month.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = y / 400;
    const std::int64_t yoe = y - era * 400;                                      // 0..399
    // The 153/5 step yields the month lengths from March on: 1 May gives (153 * 2 + 2) / 5 = 61,
    // the days of March and April.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // 0..365
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // 0..146096
    // The count above starts at 0000-03-01; 0001-01-01 is 306 days later.
    return era * 146097 + doe - 306;
}

// Inverse of DaysFromCivil, for non-negative day numbers.
void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    days += 306;
    const std::int64_t era = days / 146097;
    const std::int64_t doe = days - era * 146097;
    // Leap days are taken out before dividing by 365; the last day of an era, 146096, gives 145999
    // / 365 = 399 instead of spilling into year 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

}  // namespace

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returning 0 guards the table index and leaves no day valid for such a month.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
           microsecond >= 0 && microsecond <= 999'999;
}

std::int64_t DateTime::ToMicroseconds() const {
    const std::int64_t seconds = DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    return seconds * kMicrosPerSecond + microsecond;
}

std::int64_t DateTime::ToSeconds() const { return ToMicroseconds() / kMicrosPerSecond; }

DateTime DateTime::FromMicroseconds(std::int64_t micros) {
    // The upper bound is the count for Max() itself, so that moment still converts unclamped.
    const std::int64_t max = Max().ToMicroseconds();
    if (micros < 0 || micros > max) {
        Log::Warningf("DateTime: {} microseconds is outside years 1..9999", micros);
        micros = micros < 0 ? 0 : max;
    }
    DateTime t;
    const std::int64_t seconds = micros / kMicrosPerSecond;
    t.microsecond = static_cast<int>(micros % kMicrosPerSecond);
    const std::int64_t secondOfDay = seconds % kSecondsPerDay;
    t.hour = static_cast<int>(secondOfDay / 3600);
    // For second 3725 of the day: hour 1, minute 62 % 60 = 2, second 5.
    t.minute = static_cast<int>(secondOfDay / 60 % 60);
    t.second = static_cast<int>(secondOfDay % 60);
    CivilFromDays(seconds / kSecondsPerDay, t.year, t.month, t.day);
    return t;
}

DateTime DateTime::FromSeconds(std::int64_t seconds) {
    // Saturate instead of overflowing; FromMicroseconds then clamps and logs.
    constexpr std::int64_t kLimit = INT64_MAX / kMicrosPerSecond;
    if (seconds > kLimit) seconds = kLimit;
    if (seconds < -kLimit) seconds = -kLimit;
    return FromMicroseconds(seconds * kMicrosPerSecond);
}

// Sunday is 0: day number 0 gives 1, Monday, and day number 6 gives 0.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((DaysFromCivil(year, month, day) + 1) % 7);
}

// Counts from 1, so 31 December is 365, or 366 in a leap year.
int DateTime::DayOfYear() const { return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1; }

}  // namespace engine::text
