/*
 * Expands composite texts in one left-to-right scan: literal characters are copied, doubled braces
 * become single ones, and an item is parsed from a position shared with the scan, which then
 * resumes after its closing brace. The chosen argument turns itself into text through the number
 * formatters, and padding comes last. A failure anywhere gives nullopt for the whole text; the
 * wrappers that return a plain string log it and fall back to default text or to the unformatted
 * input.
 */
#include "engine/text/Format.h"

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"

namespace engine::text {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Index, alignment and format of one item; pos starts after "{" and ends after "}".
struct Item {
    std::size_t index = 0;
    int alignment = 0;
    std::string_view format;
};

// With "{1,-6:D2}" and pos at the "1", this gives index 1, alignment -6 and format "D2". Spaces
// are accepted after the index and around the alignment, but not before the index. On failure pos
// stays wherever parsing stopped, so the caller must give up the scan.
std::optional<Item> ParseItem(std::string_view s, std::size_t& pos) {
    auto skipSpaces = [&] {
        while (pos < s.size() && s[pos] == ' ') ++pos;
    };
    auto readNumber = [&](int limit) -> std::optional<int> {
        if (pos >= s.size() || !IsDigit(s[pos])) return std::nullopt;
        int n = 0;
        while (pos < s.size() && IsDigit(s[pos])) {
            n = n * 10 + (s[pos++] - '0');
            // Checking after each digit keeps n from overflowing: it is at most 1,000,000 before
            // the next multiplication by ten.
            if (n > limit) return std::nullopt;
        }
        return n;
    };
    Item item;
    const auto index = readNumber(1'000'000);
    if (!index) return std::nullopt;
    item.index = static_cast<std::size_t>(*index);
    skipSpaces();
    if (pos < s.size() && s[pos] == ',') {
        ++pos;
        skipSpaces();
        const bool left = pos < s.size() && s[pos] == '-';
        if (left) ++pos;
        const auto width = readNumber(1'000'000);
        if (!width) return std::nullopt;
        item.alignment = left ? -*width : *width;
        skipSpaces();
    }
    // The format runs to the next brace of either kind; an opening one then fails the check below,
    // so a format cannot contain braces. The view points into s.
    if (pos < s.size() && s[pos] == ':') {
        const std::size_t start = ++pos;
        while (pos < s.size() && s[pos] != '}' && s[pos] != '{') ++pos;
        item.format = s.substr(start, pos - start);
    }
    if (pos >= s.size() || s[pos] != '}') return std::nullopt;
    ++pos;
    return item;
}

}  // namespace

std::optional<std::string> FormatArg::TryToText(std::string_view format) const {
    struct Visitor {
        std::string_view format;
        std::optional<std::string> operator()(std::int64_t v) const { return FormatInteger(v, format); }
        std::optional<std::string> operator()(std::uint64_t v) const { return FormatUnsigned(v, format); }
        std::optional<std::string> operator()(double v) const { return FormatDouble(v, format); }
        std::optional<std::string> operator()(float v) const { return FormatFloat(v, format); }
        std::optional<std::string> operator()(bool v) const { return std::string(v ? "True" : "False"); }
        std::optional<std::string> operator()(char v) const { return std::string(1, v); }
        std::optional<std::string> operator()(std::string_view v) const { return std::string(v); }
    };
    return std::visit(Visitor{format}, value_);
}

std::string ToText(const FormatArg& value, std::string_view format) {
    if (auto text = value.TryToText(format)) return *text;
    Log::Warningf("Format: \"{}\" does not suit this value", format);
    // The default format suits the numeric types as "G" and is ignored by the others, so this
    // second call has a value to dereference.
    return *value.TryToText({});
}

std::optional<std::string> TryFormatList(std::string_view s, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(s.size() + 8 * args.size());
    std::size_t pos = 0;
    while (pos < s.size()) {
        const char c = s[pos++];
        if (c == '}') {
            if (pos < s.size() && s[pos] == '}') {
                out += '}';
                ++pos;
                continue;
            }
            return std::nullopt;  // a lone closing brace
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (pos < s.size() && s[pos] == '{') {
            out += '{';
            ++pos;
            continue;
        }
        const auto item = ParseItem(s, pos);
        // Indexes count from 0, so "{2}" with two arguments fails. Arguments that no item uses are
        // not an error.
        if (!item || item->index >= args.size()) return std::nullopt;
        auto text = args[item->index].TryToText(item->format);
        if (!text) return std::nullopt;
        // The parser limits the alignment to a million either way, so the negation cannot
        // overflow. A text longer than the width is kept whole.
        const std::size_t width = static_cast<std::size_t>(item->alignment < 0 ? -item->alignment : item->alignment);
        // Widths count bytes; the game only aligns digits and ASCII.
        if (text->size() < width) {
            if (item->alignment > 0) {
                out.append(width - text->size(), ' ');
                out += *text;
            } else {
                out += *text;
                out.append(width - text->size(), ' ');
            }
        } else {
            out += *text;
        }
    }
    return out;
}

std::string FormatList(std::string_view composite, std::span<const FormatArg> args) {
    if (auto text = TryFormatList(composite, args)) return *text;
    Log::Warningf("Format: cannot format \"{}\" with {} argument(s)", composite, args.size());
    return std::string(composite);
}

}  // namespace engine::text
