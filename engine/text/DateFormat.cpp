/*
 * Turns a date-time into text and text back into a date-time, both driven by the same pattern
 * language. Tokenize first splits the pattern into field runs and literals, so quoting and escapes
 * are settled before either direction starts. Formatting walks the tokens and appends to one
 * string. Parsing walks them with a cursor through the text, gathers the fields in slots, and
 * builds and checks the date only once the whole text is consumed. A pattern that can't be split
 * is returned unchanged, with a warning, by the formatter, and gives nullopt from the parser.
 */
#include "engine/text/DateFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "engine/core/Log.h"

namespace engine::text {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {"January", "February", "March",     "April",
                                                          "May",     "June",     "July",      "August",
                                                          "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr int kMaxFractionDigits = 7;  // the runtime's ticks: 0.1 microsecond

// One piece of a pattern: a run of one field letter, or literal text.
struct Token {
    // Zero marks literal text, which is then held in the literal member; otherwise count is the
    // run length, so "MMM" becomes {'M', 3}.
    char letter = 0;  // 0: literal
    int count = 0;
    std::string literal;
};

// Includes z, K and g, which neither direction supports: they must become tokens here to reach the
// default branches instead of passing as plain text.
bool IsFieldLetter(char c) {
    switch (c) {
        case 'y': case 'M': case 'd': case 'H': case 'h': case 'm': case 's':
        case 'f': case 'F': case 't': case 'z': case 'K': case 'g':
            return true;
        default:
            return false;
    }
}

// nullopt for a pattern the runtime would refuse: an unclosed quote, a trailing
// "\" or "%", or more than seven fraction digits.
std::optional<std::vector<Token>> Tokenize(std::string_view p) {
    std::vector<Token> tokens;
    auto literal = [&](std::string_view text) {
        // Neighbouring literal pieces join one token, so a quoted 'at' followed by a space is
        // matched as the single text "at ".
        if (tokens.empty() || tokens.back().letter != 0) tokens.push_back({});
        tokens.back().literal.append(text);
    };
    std::size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (IsFieldLetter(c)) {
            std::size_t j = i;
            while (j < p.size() && p[j] == c) ++j;
            const int count = static_cast<int>(j - i);
            // FractionDigits has just seven digits to cut from, and this check keeps its count
            // within them.
            if ((c == 'f' || c == 'F') && count > kMaxFractionDigits) return std::nullopt;
            tokens.push_back({c, count, {}});
            i = j;
        } else if (c == '\'' || c == '"') {
            // Only the same quote character closes the text, so the other kind may appear inside
            // it. A backslash has no special meaning between quotes.
            const std::size_t close = p.find(c, i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            literal(p.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '\\') {
            if (i + 1 >= p.size()) return std::nullopt;
            literal(p.substr(i + 1, 1));
            i += 2;
        } else if (c == '%') {
            // "%d" is the one-letter field d even when more letters follow.
            if (i + 1 >= p.size() || p[i + 1] == '%') return std::nullopt;
            // Taking one letter and stepping over both characters leaves any repeat to the next
            // round: "%dd" gives two d tokens of count 1, not one "dd".
            if (IsFieldLetter(p[i + 1])) {
                tokens.push_back({p[i + 1], 1, {}});
            } else {
                literal(p.substr(i + 1, 1));
            }
            i += 2;
        } else {
            literal(p.substr(i, 1));
            ++i;
        }
    }
    return tokens;
}

// Pads with zeros on the left but does not shorten: 5 with two digits gives "05", while 2024 with
// three stays "2024".
void AppendNumber(std::string& out, long long value, int minDigits) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

// The fraction of a second as count digits, truncated (not rounded).
std::string FractionDigits(int microsecond, int count) {
    // The added leading 1 keeps zeros that to_string would lose. 5000 microseconds become
    // 10050000; skipping the 1 leaves "0050000", and three digits of that are "005".
    std::string digits = std::to_string(static_cast<long long>(microsecond) * 10 + 10'000'000);  // "1" + 7 digits
    return digits.substr(1, static_cast<std::size_t>(count));
}

}  // namespace

std::string FormatDateTime(const DateTime& value, std::string_view pattern) {
    const auto tokens = Tokenize(pattern);
    if (!tokens) {
        Log::Warningf("FormatDateTime: bad pattern \"{}\"", pattern);
        return std::string(pattern);
    }
    std::string out;
    for (const Token& t : *tokens) {
        const int n = t.count;
        switch (t.letter) {
            case 0: out += t.literal; break;
            case 'y':
                if (n <= 2) {
                    // For 2005, "yy" writes "05" and "y" writes "5".
                    AppendNumber(out, value.year % 100, n);
                } else {
                    AppendNumber(out, value.year, n);
                }
                break;
            case 'M':
                if (n <= 2) {
                    AppendNumber(out, value.month, n);
                } else if (value.month >= 1 && value.month <= 12) {
                    // The range test above guards this index; a month outside 1..12 writes nothing
                    // when a name is asked for, though its number would still be written.
                    const std::string_view name = kMonthNames[static_cast<std::size_t>(value.month - 1)];
                    out += n == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'd':
                if (n <= 2) {
                    AppendNumber(out, value.day, n);
                } else if (value.IsValid()) {
                    // The weekday is computed from year, month and day together, so an invalid
                    // date writes no name instead of a misleading one or an index outside the
                    // table.
                    const std::string_view name = kDayNames[static_cast<std::size_t>(value.DayOfWeek())];
                    out += n == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'H': AppendNumber(out, value.hour, std::min(n, 2)); break;
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            case 'h': AppendNumber(out, value.hour % 12 == 0 ? 12 : value.hour % 12, std::min(n, 2)); break;
            case 'm': AppendNumber(out, value.minute, std::min(n, 2)); break;
            case 's': AppendNumber(out, value.second, std::min(n, 2)); break;
            case 'f': out += FractionDigits(value.microsecond, n); break;
            case 'F': {
                // Cut to n digits first, then stripped of zeros: 120000 microseconds with "FFF" go
                // from "120" to "12", and 400 microseconds leave nothing.
                std::string digits = FractionDigits(value.microsecond, n);
                while (!digits.empty() && digits.back() == '0') digits.pop_back();
                // No fraction at all: drop the decimal point written before it too.
                if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                out += digits;
                break;
            }
            case 't': {
                const std::string_view mark = value.hour < 12 ? "AM" : "PM";
                out += n == 1 ? mark.substr(0, 1) : mark;
                break;
            }
            default:
                // Reached by z, K and g; the rest of the pattern is still written.
                Log::Warningf("FormatDateTime: \"{}\" in \"{}\" is not supported", t.letter, pattern);
                break;
        }
    }
    return out;
}

std::optional<DateTime> ParseDateTimeExact(std::string_view text, std::string_view pattern, const DateTime& defaults) {
    const auto tokens = Tokenize(pattern);
    if (!tokens) return std::nullopt;

    // Shared cursor of the lambdas and the token loop. It must not pass the end of the text when a
    // token starts, since substr would throw and the remaining length would wrap around; the check
    // closing each round ensures this.
    std::size_t pos = 0;
    // Reads minDigits..maxDigits ASCII digits.
    auto digits = [&](int minDigits, int maxDigits) -> std::optional<int> {
        // With minDigits 0, finding no digit is a success with value 0, which is what "F" relies
        // on.
        int value = 0, count = 0;
        while (count < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos++] - '0');
            ++count;
        }
        if (count < minDigits) return std::nullopt;
        return value;
    };
    // One digit for "M" means one or two; longer runs need exactly that many.
    auto field = [&](int count) { return count == 1 ? digits(1, 2) : digits(count, count); };
    // Case-insensitive match of a name; returns its index.
    auto name = [&](auto const& names, bool abbreviated) -> std::optional<int> {
        for (std::size_t k = 0; k < names.size(); ++k) {
            const std::string_view want = abbreviated ? names[k].substr(0, 3) : names[k];
            // A name longer than the remaining text is skipped before its characters are compared,
            // which keeps the reads below within bounds.
            if (text.size() - pos < want.size()) continue;
            bool same = true;
            for (std::size_t c = 0; c < want.size() && same; ++c) {
                same = std::tolower(static_cast<unsigned char>(text[pos + c])) ==
                       std::tolower(static_cast<unsigned char>(want[c]));
            }
            if (same) {
                pos += want.size();
                return static_cast<int>(k);
            }
        }
        return std::nullopt;
    };

    // Each field may be given more than once, but never with two different values.
    struct Slot {
        // -1 means the field was not given; parsed values are zero or more, so 0 remains a real
        // value.
        int value = -1;
        bool Set(int v) {
            if (value >= 0 && value != v) return false;
            value = v;
            return true;
        }
    };
    // Months are kept as 1..12, weekdays as 0 for Sunday up to 6, and pm as 0 for AM or 1 for PM.
    Slot year, month, day, hour, hour12, minute, second, dayOfWeek, pm;
    bool twoDigitYear = false;
    int microsecond = -1;

    for (const Token& t : *tokens) {
        const int n = t.count;
        std::optional<int> v;
        bool ok = true;
        switch (t.letter) {
            case 0:
                // Near the end substr returns a shorter piece, which then compares unequal, so
                // cut-off text is refused. Literals are case-sensitive, unlike names.
                ok = text.substr(pos, t.literal.size()) == t.literal;
                pos += t.literal.size();
                break;
            case 'y':
                v = field(n);
                twoDigitYear = n <= 2;
                ok = v && year.Set(*v);
                break;
            case 'M':
                v = n <= 2 ? field(n) : name(kMonthNames, n == 3);
                // The table index starts at 0, so "Mar" is found at 2 and stored as 3.
                ok = v && month.Set(n <= 2 ? *v : *v + 1);
                break;
            case 'd':
                if (n <= 2) {
                    v = field(n);
                    ok = v && day.Set(*v);
                } else {
                    v = name(kDayNames, n == 3);
                    ok = v && dayOfWeek.Set(*v);
                }
                break;
            case 'H': v = field(std::min(n, 2)); ok = v && hour.Set(*v); break;
            case 'h': v = field(std::min(n, 2)); ok = v && *v <= 12 && hour12.Set(*v); break;
            case 'm': v = field(std::min(n, 2)); ok = v && minute.Set(*v); break;
            case 's': v = field(std::min(n, 2)); ok = v && second.Set(*v); break;
            case 'f':
            case 'F': {
                // The number of digits read must be known as well as their value: "05" and "5"
                // both read as 5 but mean 50000 and 500000 microseconds.
                const std::size_t start = pos;
                v = t.letter == 'f' ? digits(n, n) : digits(0, n);
                const int count = static_cast<int>(pos - start);
                ok = v.has_value();
                if (ok) {
                    long long scaled = *v;
                    for (int k = count; k < 6; ++k) scaled *= 10;
                    for (int k = 6; k < count; ++k) scaled /= 10;  // the seventh digit is below our resolution
                    // Repeated fractions are compared after scaling, so "5" and "500" agree.
                    ok = microsecond < 0 || microsecond == scaled;
                    microsecond = static_cast<int>(scaled);
                }
                break;
            }
            case 't': {
                // At the end of the text c is 0, which fails the test below without reading out of
                // range.
                const char c = pos < text.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos]))) : 0;
                ok = c == 'A' || c == 'P';
                if (ok) {
                    ++pos;
                    if (n >= 2) {
                        ok = pos < text.size() && std::toupper(static_cast<unsigned char>(text[pos])) == 'M';
                        ++pos;
                    }
                    ok = ok && pm.Set(c == 'P' ? 1 : 0);
                }
                break;
            }
            default:
                ok = false;  // zones and eras: we have no zone to put them in
                break;
        }
        if (!ok || pos > text.size()) return std::nullopt;
    }
    // Text left over after the last token is a mismatch.
    if (pos != text.size()) return std::nullopt;

    DateTime t = defaults;
    if (year.value >= 0) {
        // The invariant culture reads two-digit years 00-49 as 2000-2049.
        t.year = twoDigitYear ? (year.value < 50 ? 2000 : 1900) + year.value : year.value;
    }
    if (month.value >= 0) t.month = month.value;
    if (day.value >= 0) t.day = day.value;
    // With a mark, 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15. The result goes through
    // the hour slot, so a pattern holding both H and h needs them to agree.
    if (hour12.value >= 0) {
        // Without an AM/PM mark "12" stays 12, as the runtime reads it.
        const int h = pm.value < 0 ? hour12.value : hour12.value % 12 + (pm.value == 1 ? 12 : 0);
        if (!hour.Set(h)) return std::nullopt;
    } else if (pm.value >= 0 && hour.value >= 0 && (hour.value >= 12) != (pm.value == 1)) {
        // A 24-hour value must match its mark: "15" with AM is refused. A mark without any hour
        // field is accepted and leaves the default hour alone.
        return std::nullopt;
    }
    if (hour.value >= 0) t.hour = hour.value;
    if (minute.value >= 0) t.minute = minute.value;
    if (second.value >= 0) t.second = second.value;
    if (microsecond >= 0) t.microsecond = microsecond;
    // Checks the merged result, so a default can cause refusal too: day 31 from defaults with a
    // parsed month of 2 fails.
    if (!t.IsValid()) return std::nullopt;
    // A weekday in the text only confirms the date and does not choose one. It is compared after
    // IsValid because the calculation needs a real date.
    if (dayOfWeek.value >= 0 && dayOfWeek.value != t.DayOfWeek()) return std::nullopt;
    return t;
}

}  // namespace engine::text
