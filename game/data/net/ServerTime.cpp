/*
 * Keeps a server date together with the start-up time at which the record was made, and derives
 * the present by adding the real time passed since. FromServerTexts parses the two dates and
 * builds a record, whose constructor reads the clock; CulculatedNow reads it again and adds the
 * difference. A new server date needs a new record, because SetNowDate leaves the start mark as it
 * was.
 */
#include "game/data/net/ServerTime.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/DateFormat.h"
#include "engine/text/Format.h"
#include "game/data/store/RecordBinding.h"

#include <cmath>

namespace {

float RealtimeNow() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

std::string DateText(const DateUtils::DateTime& d) {
    return engine::text::FormatDateTime(d.Calendar(), ServerTime::TIME_FORMAT);
}

}  // namespace

LUMORA_REGISTER_RECORD(ServerTime);

ServerTime::ServerTime() : timeSicneStart(RealtimeNow()) {}

ServerTime::ServerTime(const DateTime& now) : ServerTime(now, nullTime) {}

ServerTime::ServerTime(const DateTime& now, const DateTime& next)
    : timeSicneStart(RealtimeNow()), nowDate_(now), nextUpdateTime_(next) {}

ServerTime::DateTime ServerTime::CulculatedNow() const {
    const double elapsed = engine::Time::realtimeSinceStartup() - static_cast<double>(timeSicneStart);
    // Whole milliseconds, as the platform's date arithmetic adds seconds.
    const auto millis = static_cast<std::int64_t>(std::llround(elapsed * 1000.0));
    // An elapsed 1.2346 s became 1235 ms above; TicksPerSecond / 1000 is the number of ticks in
    // each of them.
    std::int64_t ticks = nowDate_.Ticks + millis * (DateTime::TicksPerSecond / 1000);
    // Clamped to the range of a date, so a sum outside it ends at the first or last tick.
    if (ticks < 0) ticks = 0;
    if (ticks > DateTime::MaxTicks) ticks = DateTime::MaxTicks;
    return DateTime{ticks, nowDate_.Kind};
}

std::optional<ServerTime::DateTime> ServerTime::ParseServerDate(std::string_view text) {
    if (text.empty()) return std::nullopt;
    auto parsed = engine::text::ParseDateTimeExact(text, TIME_FORMAT);
    if (!parsed) return std::nullopt;
    // Tagged Unspecified because the text names no zone.
    return DateTime::FromCalendar(*parsed, DateUtils::DateTimeKind::Unspecified);
}

std::shared_ptr<ServerTime> ServerTime::FromServerTexts(std::string_view serverDateTime,
                                                        std::string_view scheduleChangeTime) {
    auto now = ParseServerDate(serverDateTime);
    if (!now) {
        engine::Log::Error("ServerTime: server_date_time '" + std::string(serverDateTime) +
                           "' is not yyyy-MM-dd HH:mm:ss; the clock keeps its last time");
        return nullptr;
    }
    DateTime next = nullTime;
    // An empty schedule time is accepted without an error line, unlike an unreadable one.
    if (!scheduleChangeTime.empty()) {
        if (auto n = ParseServerDate(scheduleChangeTime)) next = *n;
        else engine::Log::Error("ServerTime: schedule_change_time '" + std::string(scheduleChangeTime) +
                                "' is not yyyy-MM-dd HH:mm:ss");
    }
    return std::make_shared<ServerTime>(*now, next);
}

std::string ServerTime::ToString() const {
    return "---------ServerTime : -----------\n    NowDate =  " + DateText(nowDate_) + "\n    NextUpdateTime =  " +
           DateText(nextUpdateTime_) + "\n    timeSicneStart =  " + engine::text::ToText(timeSicneStart) + "\n    " +
           std::string(27, '=');
}
