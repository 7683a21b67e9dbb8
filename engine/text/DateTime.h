#pragma once
// A calendar date and time of day without a time zone (proleptic Gregorian, years
// 1 to 9999), with exact arithmetic through a count of microseconds since
// 0001-01-01 00:00:00, the same origin as the .NET runtime's ticks (1 tick = 0.1 us).
#include <compare>
#include <cstdint>

namespace engine::text {

struct DateTime {
    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..DaysInMonth
    int hour = 0;    // 0..23
    int minute = 0;
    int second = 0;
    int microsecond = 0;  // 0..999999

    static constexpr std::int64_t kMicrosPerSecond = 1'000'000;
    static constexpr std::int64_t kSecondsPerDay = 86'400;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
    // Every field in range: no 30 February, no 24:00.
    bool IsValid() const;

    std::int64_t ToMicroseconds() const;
    std::int64_t ToSeconds() const;  // whole seconds, the microseconds dropped
    // Counts outside Min()..Max() are logged and clamped to that range.
    static DateTime FromMicroseconds(std::int64_t micros);
    static DateTime FromSeconds(std::int64_t seconds);

    static constexpr DateTime Min() { return {}; }
    static constexpr DateTime Max() { return {9999, 12, 31, 23, 59, 59, 999'999}; }
    // 1970-01-01 00:00:00, read in whatever zone the caller means.
    static constexpr DateTime UnixEpoch() { return {1970, 1, 1}; }

    DateTime AddMicroseconds(std::int64_t micros) const { return FromMicroseconds(ToMicroseconds() + micros); }
    DateTime AddSeconds(std::int64_t seconds) const { return AddMicroseconds(seconds * kMicrosPerSecond); }
    DateTime AddDays(std::int64_t days) const { return AddSeconds(days * kSecondsPerDay); }

    int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday
    int DayOfYear() const;  // 1..366

    // Field order is significance order, so this compares valid values by time.
    auto operator<=>(const DateTime&) const = default;
};

}  // namespace engine::text
