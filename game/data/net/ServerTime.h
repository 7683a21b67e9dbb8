#pragma once
// The server's clock: the date and time of the last answer, advanced by the device's
// real-time clock since then. Every game date (hearts, cat returns, events, sales) is
// measured against CulculatedNow, never against the device's calendar.
#include "game/data/store/ServerData.h"
#include "game/framework/util/DateUtils.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class ServerTime : public ServerData {
public:
    using DateTime = DateUtils::DateTime;

    // "yyyy-MM-dd HH:mm:ss", no zone: server dates are used as they are sent.
    static constexpr std::string_view TIME_FORMAT = "yyyy-MM-dd HH:mm:ss";
    // 0001-01-01 00:00:00, the mark for "no time set".
    static constexpr DateTime nullTime{};

    // Now is unknown: both dates empty.
    ServerTime();
    explicit ServerTime(const DateTime& now);
    ServerTime(const DateTime& now, const DateTime& next);

    const DateTime& NowDate() const { return nowDate_; }
    void SetNowDate(const DateTime& value) { nowDate_ = value; }
    const DateTime& NextUpdateTime() const { return nextUpdateTime_; }
    void SetNextUpdateTime(const DateTime& value) { nextUpdateTime_ = value; }

    // NowDate plus the real time (unscaled, not stopped by a time scale of 0) elapsed
    // since the record was made.
    DateTime CulculatedNow() const;

    // A record from an answer's "server_date_time" and "schedule_change_time", each read
    // exactly as TIME_FORMAT. Null (with an error line) when the server time does not
    // parse, so the caller keeps the clock it has; an empty or unreadable schedule time
    // gives nullTime.
    static std::shared_ptr<ServerTime> FromServerTexts(std::string_view serverDateTime,
                                                       std::string_view scheduleChangeTime);
    // TIME_FORMAT read exactly; nullopt for anything else (empty text included).
    static std::optional<DateTime> ParseServerDate(std::string_view text);

    // Seconds since start-up when the record was made.
    float timeSicneStart = 0;

    template <class V>
    void Fields(V& v) {
        v("NowDate", nowDate_);
        v("NextUpdateTime", nextUpdateTime_);
        v("timeSicneStart", timeSicneStart);
    }
    std::string ToString() const override;

private:
    DateTime nowDate_{};
    DateTime nextUpdateTime_{};
};
