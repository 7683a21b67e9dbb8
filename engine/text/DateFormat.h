#pragma once
// Date-time texts with .NET custom patterns (invariant culture), such as
// "yyyy-MM-dd HH:mm:ss", "yyyy/MM/dd HH:mm", "MM-dd HH:mmまで", "HH:mm":
//   yyyy year (y, yy: last two digits; yyy.. at least that many digits)
//   M MM month, MMM MMMM its English name; d dd day, ddd dddd day of the week
//   H HH hour 0-23; h hh hour 1-12 with t tt for A/AM, P/PM
//   m mm minute; s ss second; f.. fraction digits, F.. the same without trailing zeros
//   '...' "..." quoted text, \c one literal character, %c one field on its own
//   any other character stands for itself (":" and "/" included).
// A pattern is always read as a custom one: "d" alone is the day, not a short date.
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/DateTime.h"

namespace engine::text {

// Letters the runtime reserves but we do not support (time zones, eras) are logged
// and write nothing.
std::string FormatDateTime(const DateTime& value, std::string_view pattern);

// Exact parse: the whole text must follow the pattern, with exactly the digits
// each field asks for ("MM" needs two, "M" one or two) and nothing before or after
// (no spaces, no zone suffix). Fields the pattern lacks come from defaults. The
// result must be a real date and time: 30 February and 24:00 are refused.
std::optional<DateTime> ParseDateTimeExact(std::string_view text, std::string_view pattern,
                                           const DateTime& defaults = {});

}  // namespace engine::text
