/*
 * Converts between tick counts, calendar fields and the C library's time structures, and builds
 * the epoch, period and text helpers on that. Comparisons go through GetUnixTime and
 * GetElapsedSeconds, which bring both ends to UTC by asking the device zone for its offset at each
 * date. The zone is process-wide state, re-read with tzset before it is used. Text parsing reports
 * failures by a log line and a fallback value.
 */
#include "game/framework/util/DateUtils.h"

#include "engine/core/Log.h"
#include "engine/text/DateFormat.h"
#include "engine/text/DateTime.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <exception>
#include <string>

namespace {

using DateTime = DateUtils::DateTime;
using Kind = DateUtils::DateTimeKind;

constexpr std::int64_t kTicksPerMicro = 10;
constexpr std::int64_t kTicksPerSecond = DateTime::TicksPerSecond;

std::tm ToTm(const engine::text::DateTime& c) {
    std::tm tm{};
    // The C structure counts years from 1900 and months from 0, so both shift here and back in
    // FromTm.
    tm.tm_year = c.year - 1900;
    tm.tm_mon = c.month - 1;
    tm.tm_mday = c.day;
    tm.tm_hour = c.hour;
    tm.tm_min = c.minute;
    tm.tm_sec = c.second;
    tm.tm_isdst = -1;  // let the zone rules decide
    return tm;
}

engine::text::DateTime FromTm(const std::tm& tm) {
    engine::text::DateTime c;
    c.year = tm.tm_year + 1900;
    c.month = tm.tm_mon + 1;
    c.day = tm.tm_mday;
    c.hour = tm.tm_hour;
    c.minute = tm.tm_min;
    c.second = tm.tm_sec;
    return c;
}

std::int64_t ClampTicks(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks); }

// Seconds east of UTC that the device zone applies to this local wall-clock time.
// False when the C library cannot place the time.
bool LocalOffsetAt(const engine::text::DateTime& local, long& offsetSeconds) {
    tzset();  // follow changes of TZ
    std::tm tm = ToTm(local);
    errno = 0;
    const std::time_t utc = std::mktime(&tm);
    // -1 is also the valid result for one second before the epoch, so only a changed errno marks a
    // failure.
    if (utc == static_cast<std::time_t>(-1) && errno != 0) return false;
    // Wall-clock seconds of the value itself, as if it were UTC.
    std::tm asUtc = ToTm(local);
    // At UTC+9, local 1970-01-01 00:00:00 gives wall 0 and utc -32400, so the offset is 32400. The
    // fields are built afresh because mktime may have normalised the first structure.
    const std::time_t wall = timegm(&asUtc);
    offsetSeconds = static_cast<long>(wall - utc);
    return true;
}

bool TryToUniversal(const DateTime& value, DateTime& out) {
    if (value.Kind == Kind::Utc) {
        out = value;
        return true;
    }
    long offset = 0;
    if (!LocalOffsetAt(value.Calendar(), offset)) return false;
    // The offset is positive east of UTC, so subtracting it leads from local time to UTC.
    out = DateTime{ClampTicks(value.Ticks - static_cast<std::int64_t>(offset) * kTicksPerSecond), Kind::Utc};
    return true;
}

std::string NotRecognised(std::string_view text) {
    return "String '" + std::string(text) + "' was not recognized as a valid DateTime.";
}

}  // namespace

DateUtils::DateTime DateUtils::DateTime::FromCalendar(const engine::text::DateTime& calendar, DateTimeKind kind) {
    if (!calendar.IsValid()) return DateTime{0, kind};
    return DateTime{calendar.ToMicroseconds() * kTicksPerMicro, kind};
}

engine::text::DateTime DateUtils::DateTime::Calendar() const {
    return engine::text::DateTime::FromMicroseconds(ClampTicks(Ticks) / kTicksPerMicro);
}

DateTime DateUtils::ToUniversalTime(const DateTime& value) {
    DateTime out;
    if (TryToUniversal(value, out)) return out;
    // A time the zone cannot place keeps its ticks and is only relabelled, so callers still get a
    // usable value.
    engine::Log::Warning("DateUtils: the device zone cannot place " +
                         engine::text::FormatDateTime(value.Calendar(), APP_DATE_FORMAT) + "; read as UTC");
    return DateTime{value.Ticks, DateTimeKind::Utc};
}

DateTime DateUtils::GetCurrentTime() {
    tzset();
    std::timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    const std::time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    DateTime t = DateTime::FromCalendar(FromTm(local), DateTimeKind::Local);
    // The calendar fields hold whole seconds; the rest is added as 100 ns ticks.
    t.Ticks += now.tv_nsec / 100;
    return t;
}

std::int64_t DateUtils::GetElapsedSeconds(const DateTime& fromDate, const DateTime& toDate, bool isMicro) {
    // Each end uses the offset of its own date, so a daylight saving change between them is
    // accounted for.
    const std::int64_t ticks = ToUniversalTime(toDate).Ticks - ToUniversalTime(fromDate).Ticks;
    if (isMicro) {
        // Through the floating-point total of milliseconds, as the request stamp always was.
        const double totalMilliseconds = static_cast<double>(ticks) / 10'000.0;
        // The cast drops the fraction: 12,345 ticks are 1.2345 ms and give 1234 microseconds.
        return static_cast<std::int64_t>(totalMilliseconds * 1000.0);
    }
    return ticks / kTicksPerSecond;
}

std::int64_t DateUtils::GetUnixTime(const DateTime& targetTime, bool isMicro) {
    return GetElapsedSeconds(UNIX_EPOCH, targetTime, isMicro);
}

std::int64_t DateUtils::GetLocalCurrentUnixTime() { return GetUnixTime(GetCurrentTime(), false); }

bool DateUtils::IsPastTime(const DateTime& checkTime, const DateTime& currentTime) {
    // Both sides lose their fractions first, so a check time of 12:00:00.9 already counts as
    // reached at 12:00:00.1.
    return GetUnixTime(currentTime, false) >= GetUnixTime(checkTime, false);
}

bool DateUtils::IsCurrentPastTime(const DateTime& checkTime) { return IsPastTime(checkTime, GetCurrentTime()); }

bool DateUtils::IsValidDate(const DateTime& startDate, const DateTime& endDate) {
    // The clock is read once, so both bounds are tested against the same moment.
    const DateTime now = GetCurrentTime();
    return IsPastTime(startDate, now) && !IsPastTime(endDate, now);
}

bool DateUtils::IsValidDate(std::string_view startDate, std::string_view endDate) {
    const DateTime start = startDate.empty() ? UNIX_EPOCH : GetDateTimeFromString(startDate);
    const DateTime end = endDate.empty() ? DATE_MAX : GetDateTimeFromString(endDate);
    return IsValidDate(start, end);
}

DateTime DateUtils::GetDateTimeFromString(std::string_view date, const DateTime& errDate) {
    if (date.empty()) return errDate;
    try {
        const auto parsed = engine::text::ParseDateTimeExact(date, APP_DATE_FORMAT);
        if (!parsed) {
            engine::Log::Error("GetDateTimeFromString FormatException " + NotRecognised(date));
            return errDate;
        }
        return DateTime::FromCalendar(*parsed, DateTimeKind::Unspecified);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GetDateTimeFromString Exception ") + e.what());
        return errDate;
    }
}

DateTime DateUtils::GetDateTimeFromString(std::string_view date) { return GetDateTimeFromString(date, UNIX_EPOCH); }

std::optional<std::string> DateUtils::GetUniversalTime(std::string_view date) {
    const DateTime parsed = GetDateTimeFromString(date);
    try {
        DateTime utc;
        // Calls the conversion directly instead of ToUniversalTime, so that a failure gives
        // nullopt rather than local time labelled as UTC.
        if (!TryToUniversal(DateTime{parsed.Ticks, DateTimeKind::Local}, utc)) {
            engine::Log::Error("ConvertUtcTime Exception the device zone cannot place " + std::string(date));
            return std::nullopt;
        }
        return engine::text::FormatDateTime(utc.Calendar(), APP_DATE_FORMAT);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ConvertUtcTime Exception ") + e.what());
        return std::nullopt;
    }
}

int DateUtils::GetUtcOffset() {
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds and includes daylight saving when it is in force; integer division
    // cuts toward zero.
    return static_cast<int>(local.tm_gmtoff / 3600);
}
