#pragma once
// Date helpers on the device clock: the local time now, epoch times, period tests and
// the game's date texts. The request time stamp is built from GetUnixTime; the game's
// timed features use the server clock instead.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::text {
struct DateTime;
}

class DateUtils {
public:
    // Which clock a date-time is read on. Unspecified values (parsed texts, the epoch)
    // are taken as device-local time wherever a conversion to UTC needs a zone.
    enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

    // A date-time as a count of 100 ns ticks since 0001-01-01 00:00:00 on its clock.
    struct DateTime {
        static constexpr std::int64_t TicksPerSecond = 10'000'000;
        static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

        std::int64_t Ticks = 0;
        DateTimeKind Kind = DateTimeKind::Unspecified;

        // Calendar fields to ticks; an invalid calendar value gives 0001-01-01.
        static DateTime FromCalendar(const engine::text::DateTime& calendar, DateTimeKind kind);
        // The calendar fields (sub-microsecond ticks dropped).
        engine::text::DateTime Calendar() const;

        // Like the platform's date-times, comparisons ignore the kind.
        friend bool operator==(const DateTime& a, const DateTime& b) { return a.Ticks == b.Ticks; }
        friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.Ticks <=> b.Ticks; }
    };

    static constexpr std::string_view APP_DATE_FORMAT = "yyyy-MM-dd HH:mm:ss";
    // 1970-01-01 00:00:00 with no zone attached.
    static constexpr DateTime UNIX_EPOCH{621'355'968'000'000'000, DateTimeKind::Unspecified};
    static constexpr DateTime DATE_MAX{DateTime::MaxTicks, DateTimeKind::Unspecified};

    // The device's current local time.
    static DateTime GetCurrentTime();
    // toDate - fromDate after both are converted to UTC: whole microseconds (total
    // milliseconds times 1000, truncated) when isMicro, else whole seconds (truncated).
    static std::int64_t GetElapsedSeconds(const DateTime& fromDate, const DateTime& toDate, bool isMicro);
    // Counted from 1970-01-01 read as device-local time, so on a device at UTC+9 this runs
    // nine hours ahead of the standard Unix time. The server expects exactly this.
    static std::int64_t GetUnixTime(const DateTime& targetTime, bool isMicro = false);
    static std::int64_t GetLocalCurrentUnixTime();
    // currentTime has reached checkTime, in whole seconds.
    static bool IsPastTime(const DateTime& checkTime, const DateTime& currentTime);
    static bool IsCurrentPastTime(const DateTime& checkTime);
    // startDate <= now < endDate, in whole seconds.
    static bool IsValidDate(const DateTime& startDate, const DateTime& endDate);
    // An empty start is the epoch, an empty end the largest date; an unparsable text
    // becomes the epoch (so an unparsable end makes the period over).
    static bool IsValidDate(std::string_view startDate, std::string_view endDate);
    // The text read exactly in APP_DATE_FORMAT (unspecified kind); errDate for an empty
    // text, and errDate after a log line for one that does not parse.
    static DateTime GetDateTimeFromString(std::string_view date, const DateTime& errDate);
    static DateTime GetDateTimeFromString(std::string_view date);
    // The parsed date (epoch when it does not parse) converted from device-local time to
    // UTC, as text in APP_DATE_FORMAT; nullopt when the conversion itself fails.
    static std::optional<std::string> GetUniversalTime(std::string_view date);
    // Whole hours of the device zone's current UTC offset (+5:30 gives 5, -3:30 gives -3).
    static int GetUtcOffset();

    // Conversion to UTC: UTC values stay, local and unspecified ones are read in the
    // device zone at that date. Results outside the calendar are clamped to it.
    static DateTime ToUniversalTime(const DateTime& value);

    DateUtils() = delete;
};
