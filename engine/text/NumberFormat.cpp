/*
 * Turns integers and floating-point values into text under .NET-style format strings. Most paths
 * first make a buffer of decimal digits with a scale; a standard format rounds that buffer and
 * passes it to a layout function, while any other format is interpreted as a picture of
 * placeholders. Integers under "D" or plain "G" print their magnitude directly. Floating-point
 * values start either from their shortest round-trip digits or from their exact binary value,
 * depending on the format. A format that does not suit the value gives nullopt.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <vector>

namespace engine::text {
namespace {

// The same decimal-digit buffer the runtime formats from: the value is
// 0.d1 d2 d3 ... x 10^scale. No leading or trailing zeros; zero has no digits.
struct Number {
    // 1200 is held as "12" with scale 4, and 0.0625 as "625" with scale -1.
    std::string digits;
    int scale = 0;
    bool negative = false;
    // Floating-point values keep the sign of a zero ("-0", "-0.00"); integers do not.
    bool floating = false;
};

constexpr int kDoubleRoundTripDigits = 17;
constexpr int kFloatRoundTripDigits = 9;
// Custom formats first round to this many significant digits, which hides the binary tail: 0.1f is
// exactly 0.10000000149..., and seven digits bring it back to 0.1.
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;
// Guards against formats such as "F999999999" asking for absurd output.
constexpr int kMaxPrecision = 1000;

// The scale counts from the front of the digits, so dropping zeros at the back does not change it.
// An empty buffer means zero and gets scale 0.
void TrimTrailingZeros(Number& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) n.scale = 0;
}

// Takes the magnitude apart from the sign so that the lowest 64-bit integer fits too. A zero is
// never negative here.
Number FromMagnitude(bool negative, std::uint64_t magnitude) {
    Number n;
    n.negative = negative && magnitude != 0;
    if (magnitude != 0) {
        n.digits = std::to_string(magnitude);
        n.scale = static_cast<int>(n.digits.size());
        TrimTrailingZeros(n);
    }
    return n;
}

// Every digit of a finite double's exact binary value.
Number ExactDigits(double value) {
    Number n;
    n.floating = true;
    n.negative = std::signbit(value);
    const double a = std::fabs(value);
    // The sign is already recorded, so a negative zero returns with no digits but still negative.
    if (a == 0) return n;

    // a = mantissa * 2^exponent with an odd mantissa; a negative exponent -q means
    // exactly q decimals, which is the precision at which fixed notation is exact.
    int e = 0;
    // frexp gives m in [0.5, 1), and 53 more bits make it a whole number. For 0.375, m is 0.75 and
    // e is -1; the mantissa 3 * 2^51 has 51 trailing zero bits, so the exponent is -1 - 53 + 51 =
    // -3 and three decimals are exact.
    const double m = std::frexp(a, &e);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, 53));
    int exponent = e - 53 + std::countr_zero(mantissa);
    const int decimals = exponent < 0 ? -exponent : 0;

    // The largest double has 309 integer digits, so 330 leaves room for them and the point, and
    // the conversion cannot run out of space.
    std::vector<char> buffer(static_cast<std::size_t>(decimals) + 330);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), a,
                                      std::chars_format::fixed, decimals);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    n.digits.assign(whole);
    if (point != std::string_view::npos) n.digits.append(text.substr(point + 1));
    n.scale = static_cast<int>(whole.size());
    // Each leading zero removed lowers the scale by one: "0.0625" starts as "00625" with scale 1
    // and ends as "625" with scale -1. The value is not zero here, so a nonzero digit is found.
    const std::size_t lead = n.digits.find_first_not_of('0');
    n.digits.erase(0, lead);
    n.scale -= static_cast<int>(lead);
    TrimTrailingZeros(n);
    return n;
}

// The fewest digits that read back to the same value (float digits for a float).
template <class F>
Number ShortestDigits(F value) {
    Number n;
    n.floating = true;
    n.negative = std::signbit(value);
    const F a = std::fabs(value);
    if (a == 0) return n;
    char buffer[64];
    // Without a precision, to_chars writes the shortest round-trip text for the type of a.
    // Widening a float to double first would give longer digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') n.digits += c;
    }
    int exponent = 0;
    const std::string_view exp = text.substr(e + 1);
    // from_chars accepts a minus sign but not a plus sign, so the plus is stepped over.
    std::from_chars(exp.data() + (exp.front() == '+' ? 1 : 0), exp.data() + exp.size(), exponent);
    // Scientific text has one digit before the point and the buffer has none, hence the extra one:
    // 1.5e+02 becomes "15" with scale 3.
    n.scale = exponent + 1;
    TrimTrailingZeros(n);
    return n;
}

// Keeps the first pos digits, rounding half away from zero on the next one.
void RoundAt(Number& n, int pos) {
    auto& d = n.digits;
    int i = std::clamp(pos, 0, static_cast<int>(d.size()));
    // The test i == pos stops rounding when pos lies before the buffer. At two decimals 0.006 has
    // pos 0 and rounds up to 0.01, but 0.0009 has pos -1 and must become zero, although its first
    // digit is 9.
    if (i == pos && i < static_cast<int>(d.size()) && d[static_cast<std::size_t>(i)] >= '5') {
        while (i > 0 && d[static_cast<std::size_t>(i - 1)] == '9') --i;
        if (i > 0) {
            ++d[static_cast<std::size_t>(i - 1)];
        } else {
            // The carry ran through nines to the front: 9.99 at one decimal goes from "999" with
            // scale 1 to "1" with scale 2, which is 10.
            ++n.scale;
            d[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && d[static_cast<std::size_t>(i - 1)] == '0') --i;
    }
    d.resize(static_cast<std::size_t>(i));
    if (i == 0) {
        if (!n.floating) n.negative = false;
        n.scale = 0;
    }
}

// Reads digit k of the buffer, '0' past its end.
char DigitAt(const Number& n, std::size_t k) { return k < n.digits.size() ? n.digits[k] : '0'; }

void AppendGrouped(std::string& out, std::string_view whole) {
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes where the number of digits left is a multiple of three: 1234567 gets one
        // before the 2 and one before the 5.
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
}

// Expects n already rounded to this precision, since further digits are simply cut off. The index
// k carries on from the integer part into the decimals, and DigitAt supplies zeros past the
// buffer.
std::string Fixed(const Number& n, int precision, bool grouped) {
    std::string out;
    std::size_t k = 0;
    if (n.scale > 0) {
        std::string whole;
        for (; k < static_cast<std::size_t>(n.scale); ++k) whole += DigitAt(n, k);
        if (grouped) {
            AppendGrouped(out, whole);
        } else {
            out += whole;
        }
    } else {
        out += '0';
    }
    if (precision > 0) {
        out += '.';
        // A negative scale means zeros between the point and the first digit: 0.005 is "5" with
        // scale -2, so two zeros come first.
        int zeros = n.scale < 0 ? std::min(-n.scale, precision) : 0;
        out.append(static_cast<std::size_t>(zeros), '0');
        for (int i = zeros; i < precision; ++i) out += DigitAt(n, k++);
    }
    return out;
}

// With exponent 5, a minimum of two digits gives "E+05" and three give "E+005"; longer exponents
// are not cut.
void AppendExponent(std::string& out, int exponent, char letter, int minDigits) {
    out += letter;
    out += exponent < 0 ? '-' : '+';
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

// "G": fixed notation unless the exponent is large or very negative.
std::string General(const Number& n, int maxDigits, char expLetter) {
    std::string out;
    int digPos = n.scale;
    bool scientific = false;
    // 0.0001 has scale -3 and stays fixed; 0.00001 has scale -4 and becomes "1E-05". On the large
    // side, 1234 under "G2" is rounded to "12" with scale 4, more than two digits, and becomes
    // "1.2E+03".
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    std::size_t k = 0;
    if (digPos > 0) {
        for (; digPos > 0; --digPos) out += DigitAt(n, k++);
    } else {
        out += '0';
    }
    if (k < n.digits.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        for (; k < n.digits.size(); ++k) out += n.digits[k];
    }
    if (scientific) AppendExponent(out, n.scale - 1, expLetter, 2);
    return out;
}

std::string Scientific(const Number& n, int precision, char expLetter) {
    std::string out(1, DigitAt(n, 0));
    if (precision > 0) {
        out += '.';
        for (int i = 1; i <= precision; ++i) out += DigitAt(n, static_cast<std::size_t>(i));
    }
    // Zero has scale 0, which would give exponent -1, so its exponent is set to 0.
    AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, expLetter, 3);
    return out;
}

// A standard format is one letter and an optional precision; anything else is custom.
struct Standard {
    char letter = 0;     // 0: a standard format we refuse (precision too large)
    int precision = -1;  // -1: none given
};

// "D2" is standard, while "0.00" and "D2x" are custom: the first does not start with a letter, the
// second has something other than digits after it.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty()) return Standard{'G', -1};
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    if (format.size() == 1) return Standard{c, -1};
    int precision = 0;
    for (char d : format.substr(1)) {
        if (d < '0' || d > '9') return std::nullopt;
        // Capped one above the limit, so a long run of digits cannot overflow and is still
        // recognised as too large below.
        precision = std::min(precision * 10 + (d - '0'), kMaxPrecision + 1);
    }
    return Standard{precision > kMaxPrecision ? '\0' : c, precision};
}

// --- Custom formats, following the runtime's own picture-format algorithm. ---

// Past the literal text that the quote or backslash ch just read opens: the closing quote,
// or the one escaped character.
std::size_t SkipLiteral(std::string_view format, std::size_t src, char ch) {
    if (ch == '\\') return src < format.size() ? src + 1 : src;
    // The index moves on inside the condition, so src ends just past the closing quote, or at the
    // end of the format when there is none.
    while (src < format.size() && format[src++] != ch) {
    }
    return src;
}

// Start of section 0, 1 (negative) or 2 (zero); a missing or empty section gives 0.
std::size_t FindSection(std::string_view format, int section) {
    // Semicolons inside quotes or after a backslash do not separate sections. In "0;;zero" section
    // 1 is empty and gives 0, the start of the first section, while section 2 gives 3.
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
            case '\\':
                src = SkipLiteral(format, src, ch);
                break;
            case ';':
                if (--section != 0) break;
                if (src < format.size() && format[src] != ';') return src;
                return 0;
            default:
                break;
        }
    }
    return 0;
}

std::string Custom(Number n, std::string_view format) {
    // Works in two passes over the chosen section: the first counts placeholders, applies scaling
    // and rounds, the second writes the text. The first pass repeats if rounding leaves zero and
    // there is a separate zero section: 0.3 under "0;-0;none" ends up as "none".
    std::size_t section = FindSection(format, n.digits.empty() ? 2 : n.negative ? 1 : 0);
    int digitCount = 0, decimalPos = -1, firstDigit = 0, lastDigit = 0;
    bool thousandSeps = false;
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7fffffff;
        lastDigit = 0;
        thousandSeps = false;
        int thousandPos = -1, thousandCount = 0, scaleAdjust = 0;
        std::size_t src = section;
        while (src < format.size()) {
            const char ch = format[src++];
            if (ch == ';') break;
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    if (firstDigit == 0x7fffffff) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // Commas count only after a digit placeholder and before the point. Several in
                    // a row at one place are counted together; a comma at a later place turns the
                    // earlier one into a thousands separator.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    // Two more places on the scale multiply the value by 100.
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                case '\\':
                    src = SkipLiteral(format, src, ch);
                    break;
                default:
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the decimal point divide by a thousand each.
            if (thousandPos == decimalPos) {
                // 5000000 under "0,," has scale 7, drops to scale 1 and prints as "5".
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!n.digits.empty()) {
            n.scale += scaleAdjust;
            // digitCount - decimalPos is the number of decimal placeholders. 12.345 under "0.0"
            // keeps 2 + 1 digits, "123", which is 12.3.
            RoundAt(n, n.scale + digitCount - decimalPos);
            if (n.digits.empty()) {
                const std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    // The digits are empty now, so the second round takes the other branch and the
                    // loop ends.
                    continue;
                }
            }
        } else {
            if (!n.floating) n.negative = false;
            n.scale = 0;
        }
        break;
    }

    // From here on positions count from the decimal point, with 1 for the units and 0 for the
    // first decimal. Zeros are forced from firstDigit down to just above lastDigit: "#,#00.0#"
    // gives 2 and -1, so at least two integer digits and one decimal.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = std::max(n.scale, decimalPos);
    // Positive when the value has more integer digits than the picture, negative when placeholders
    // stand before the first digit. 1234 under "00" gives 2; 7 under "000" gives -2.
    int adjust = n.scale - decimalPos;

    // Digit positions (counted from the decimal point) after which a separator goes.
    std::vector<int> separators;
    if (thousandSeps) {
        // Counts the integer digits that will really be printed. 1234567 under "#,##0" gets
        // separators 3 and 6, 12 gets none, and 12 under "0,000" still gets one because four
        // digits are forced.
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = std::max(firstDigit, totalDigits);
        for (int group = 3; numDigits > group; group += 3) separators.push_back(group);
    }

    std::string out;
    std::size_t cur = 0;
    auto emit = [&](char c) {
        out += c;
        // The highest separator is at the back and is used first. The test reads digPos as the
        // position of the digit just written, so callers must emit before they lower it.
        if (thousandSeps && digPos > 1 && !separators.empty() && digPos == separators.back() + 1) {
            out += ',';
            separators.pop_back();
        }
    };
    bool decimalWritten = false;
    std::size_t src = section;
    while (src < format.size()) {
        const char ch = format[src++];
        if (ch == ';') break;
        // The point is included so that a picture without integer placeholders keeps the integer
        // part: 12.5 under ".00" gives "12.50".
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: the first placeholder takes them all.
            for (; adjust > 0; --adjust, --digPos) emit(cur < n.digits.size() ? n.digits[cur++] : '0');
        }
        switch (ch) {
            case '#':
            case '0': {
                char c = 0;
                if (adjust < 0) {
                    // No digit of the value belongs at this position yet. Leading '#' places print
                    // nothing, but zeros after the point are written even for '#', since
                    // firstDigit is never negative: 0.05 under ".##" gives ".05".
                    ++adjust;
                    c = digPos <= firstDigit ? '0' : 0;
                } else {
                    // Once the digits run out, zeros continue only to the last '0' of the picture:
                    // 12.5 under "0.00#" gives "12.50".
                    c = cur < n.digits.size() ? n.digits[cur++] : digPos > lastDigit ? '0' : 0;
                }
                if (c != 0) emit(c);
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point is written only if a decimal is forced or digits remain, so 5 under
                // "0.##" gives "5".
                if (lastDigit < 0 || (decimalPos < digitCount && cur < n.digits.size())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            // Prints nothing: the first pass has already turned commas into separators or a change
            // of scale.
            case ',':
                break;
            case '%':
                out += '%';
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch) out += format[src++];
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) out += format[src++];
                break;
            default:
                out += ch;
                break;
        }
    }
    // A separate negative section brings its own sign, so -5 under "0;(0)" gives "(5)". Without
    // one, the first section is used and the minus is added here.
    if (n.negative && section == 0 && (n.scale != 0 || !out.empty())) out.insert(0, 1, '-');
    return out;
}

std::string WithSign(const Number& n, std::string body) {
    if (n.negative) body.insert(0, 1, '-');
    return body;
}

// Standard formats other than "D", shared by integers and floating point.
std::optional<std::string> FormatStandard(Number n, Standard f, int roundTripDigits) {
    const bool lower = f.letter >= 'a';
    switch (f.letter) {
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            const int precision = f.precision < 0 ? 2 : f.precision;
            // Keeps the integer digits and the wanted decimals: 12.375 under "F2" keeps four of
            // "12375", and the 5 rounds it up to 12.38.
            RoundAt(n, n.scale + precision);
            return WithSign(n, Fixed(n, precision, f.letter == 'N' || f.letter == 'n'));
        }
        case 'E':
        case 'e': {
            const int precision = f.precision < 0 ? 6 : f.precision;
            // One digit more than the precision, for the digit before the point.
            RoundAt(n, precision + 1);
            return WithSign(n, Scientific(n, precision, lower ? 'e' : 'E'));
        }
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            int maxDigits = 0;
            // "G0" counts as no precision given, and "R" ignores its precision.
            if (f.precision > 0 && f.letter != 'R' && f.letter != 'r') {
                RoundAt(n, f.precision);
                maxDigits = f.precision;
            } else {
                // Shortest digits are already in n; short values stay in fixed notation.
                maxDigits = std::max(static_cast<int>(n.digits.size()), roundTripDigits);
            }
            return WithSign(n, General(n, maxDigits, lower ? 'e' : 'E'));
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::string> FormatWhole(bool negative, std::uint64_t magnitude, std::string_view format) {
    const Number n = FromMagnitude(negative, magnitude);
    const auto standard = ParseStandard(format);
    if (!standard) return Custom(n, format);
    switch (standard->letter) {
        case 'D':
        case 'd': {
            // Taken from the magnitude because the buffer has lost its trailing zeros. The sign is
            // added after padding and does not count towards the width: -5 under "D3" gives
            // "-005".
            std::string digits = std::to_string(magnitude);
            if (static_cast<int>(digits.size()) < standard->precision) {
                digits.insert(0, static_cast<std::size_t>(standard->precision) - digits.size(), '0');
            }
            return WithSign(n, digits);
        }
        case 'R':
        case 'r':
            return std::nullopt;
        case 'G':
        case 'g':
            // A plain "G" prints an integer in full and never switches to an exponent, however
            // long it is.
            if (standard->precision <= 0) return WithSign(n, std::to_string(magnitude));
            return FormatStandard(n, *standard, 0);
        default:
            return FormatStandard(n, *standard, 0);
    }
}

template <class F>
std::optional<std::string> FormatFloating(F value, std::string_view format, int roundTripDigits,
                                          int customDigits) {
    // These values have no decimal digits, so they return before any conversion, and the format is
    // not looked at, even one that would be refused for a finite value.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const auto standard = ParseStandard(format);
    if (!standard) {
        Number n = ExactDigits(value);
        if (!n.digits.empty()) RoundAt(n, customDigits);
        return Custom(n, format);
    }
    const char letter = standard->letter;
    const bool shortest = letter == 'R' || letter == 'r' || ((letter == 'G' || letter == 'g') && standard->precision <= 0);
    // The other letters round the exact binary value, so 0.1 under "F20" shows
    // 0.10000000000000000555.
    return FormatStandard(shortest ? ShortestDigits(value) : ExactDigits(value), *standard, roundTripDigits);
}

}  // namespace

std::optional<std::string> FormatInteger(std::int64_t value, std::string_view format) {
    // Negated as unsigned, because the lowest int64 has no positive counterpart in its own type;
    // here it becomes 9223372036854775808.
    const std::uint64_t magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    return FormatWhole(value < 0, magnitude, format);
}

std::optional<std::string> FormatUnsigned(std::uint64_t value, std::string_view format) {
    return FormatWhole(false, value, format);
}

std::optional<std::string> FormatDouble(double value, std::string_view format) {
    return FormatFloating(value, format, kDoubleRoundTripDigits, kDoubleCustomDigits);
}

std::optional<std::string> FormatFloat(float value, std::string_view format) {
    return FormatFloating(value, format, kFloatRoundTripDigits, kFloatCustomDigits);
}

// An empty format means plain "G", which these values accept, so the result can be dereferenced
// without a check.
std::string DoubleText(double value) { return *FormatDouble(value, {}); }
std::string FloatText(float value) { return *FormatFloat(value, {}); }

}  // namespace engine::text
