// Formats and dates as texts from master data and the server give them: composite format
// texts ("{0:D2}", "{1:#,0}") over a few values, number formats, and date texts read by
// the patterns the game uses (and by a pattern of the input's own).
#include "engine/text/DateFormat.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "game/data/net/ServerTime.h"
#include "game/framework/util/DateUtils.h"
#include "FuzzSupport.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string_view text = fuzz::Bytes(data, size);
    const std::array<engine::text::FormatArg, 5> args{engine::text::FormatArg(42), engine::text::FormatArg(-7.25),
                                                      engine::text::FormatArg(std::string_view("猫")),
                                                      engine::text::FormatArg(true),
                                                      engine::text::FormatArg(static_cast<std::uint64_t>(1) << 63)};
    (void)engine::text::TryFormatList(text, args);
    (void)engine::text::FormatList(text, args);
    (void)engine::text::FormatInteger(-1234567, text);
    (void)engine::text::FormatUnsigned(18446744073709551615ull, text);
    (void)engine::text::FormatDouble(1234.5678, text);
    (void)engine::text::FormatFloat(-0.5f, text);
    (void)ServerTime::ParseServerDate(text);
    (void)DateUtils::GetDateTimeFromString(text);
    (void)DateUtils::GetUniversalTime(text);
    for (std::string_view pattern : {"yyyy/MM/dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyyMMddHHmmss", "M/d H:mm"}) {
        if (auto d = engine::text::ParseDateTimeExact(text, pattern)) {
            // What was read writes back as it was read.
            if (auto again = engine::text::ParseDateTimeExact(engine::text::FormatDateTime(*d, pattern), pattern);
                !again || !(*again == *d))
                __builtin_trap();
        }
    }
    // The input split in two: a pattern and a text to read with it.
    const size_t cut = text.find('\n');
    if (cut != std::string_view::npos) {
        (void)engine::text::ParseDateTimeExact(text.substr(cut + 1), text.substr(0, cut));
        (void)engine::text::FormatDateTime(engine::text::DateTime::Max(), text.substr(0, cut));
        (void)ServerTime::FromServerTexts(text.substr(0, cut), text.substr(cut + 1));
        (void)DateUtils::IsValidDate(text.substr(0, cut), text.substr(cut + 1));
    }
    return 0;
}
