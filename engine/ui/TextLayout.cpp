/*
 * Turns label strings into styled code points, and code points into lines. ParseRichText decodes
 * the UTF-8, takes out the tags it understands and gives each remaining character an index into a
 * table of styles. BreakLines works on such a character array with one advance per character, and
 * returns index ranges, so styles and lines refer to the same positions. It splits the text at
 * line feeds and hands each paragraph to ParagraphBreaker, which fills lines greedily and then
 * evens out a very short last line. Nothing is kept between calls.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine::ui {

// Malformed input never stops the decoding: a bad lead byte or a broken sequence yields one U+FFFD
// and skips one byte, so reading resumes at the very next byte. A string ending in E3 81 gives two
// U+FFFD, one for the cut-off sequence and one for the stray continuation byte.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t n = 1;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 0x6) n = 2, cp = c & 0x1F;
        else if ((c >> 4) == 0xE) n = 3, cp = c & 0x0F;
        else if ((c >> 3) == 0x1E) n = 4, cp = c & 0x07;
        else n = 0;
        // The length check has to come before the loop below, which reads s[i + 1] to s[i + n -
        // 1].
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E3 81 82 starts as 0x3, becomes 0xC1 and ends
            // as 0x3042 (あ).
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        if (c < 0x80) out.push_back(static_cast<char>(c));
        else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Counts the bytes that are not continuation bytes (10xxxxxx) instead of decoding. On malformed
// text the result can differ from DecodeUtf8: a stray 0x81 counts as nothing here but decodes to
// one U+FFFD.
size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Cuts just before the lead byte of code point n, so a multi-byte character is never split. When s
// has n code points or fewer, all of it is returned.
std::string Utf8Prefix(std::string_view s, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (count == n) return std::string(s.substr(0, i));
            ++count;
        }
    }
    return std::string(s);
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes the digits after the '#'. out is written only on success, so a caller's colour survives a
// failed parse.
bool ParseHex(std::string_view h, Color& out) {
    auto byte = [&](size_t i) {
        int a = HexDigit(h[i]), b = HexDigit(h[i + 1]);
        // A bad digit has to be caught here: 1 followed by -1 would otherwise add up to 15, which
        // looks like a valid byte.
        return a < 0 || b < 0 ? -1 : a * 16 + b;
    };
    if (h.size() == 3 || h.size() == 4) {
        // The fourth entry stays 15 when only three digits are given, which makes the colour
        // opaque. Dividing a digit by 15 equals doubling it: 8 / 15 is the same as 0x88 / 255.
        int v[4] = {15, 15, 15, 15};
        for (size_t i = 0; i < h.size(); ++i) {
            v[i] = HexDigit(h[i]);
            if (v[i] < 0) return false;
        }
        out = Color(v[0] / 15.0f, v[1] / 15.0f, v[2] / 15.0f, v[3] / 15.0f);
        return true;
    }
    if (h.size() != 6 && h.size() != 8) return false;
    int r = byte(0), g = byte(2), b = byte(4), a = h.size() == 8 ? byte(6) : 255;
    if (r < 0 || g < 0 || b < 0 || a < 0) return false;
    out = Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    return true;
}

struct NamedColor {
    const char* name;
    Color c;
};
// Names must be lower case, because ParseColorText lowers only the text it compares with them.
constexpr NamedColor kNames[] = {
    {"black", {0, 0, 0, 1}},       {"white", {1, 1, 1, 1}},       {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},    {"lime", {0, 1, 0, 1}},        {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},      {"cyan", {0, 1, 1, 1}},        {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.647f, 0, 1}}, {"brown", {0.647f, 0.165f, 0.165f, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
    {"navy", {0, 0, 0.5f, 1}},     {"silver", {0.75f, 0.75f, 0.75f, 1}},  {"maroon", {0.5f, 0, 0, 1}},
    {"olive", {0.5f, 0.5f, 0, 1}}, {"teal", {0, 0.5f, 0.5f, 1}},
};

enum class TagKind { None, Color, EndColor, Bold, EndBold, Italic, EndItalic, Size, EndSize };

// A tag starting at s[i] == '<'; on success sets its kind, length and colour.
TagKind ReadTag(std::u32string_view s, size_t i, size_t& len, Color& color) {
    // The tag runs to the first '>'. In "<3 and <b>" the body is "3 and <b", which matches
    // nothing, so the first '<' stays text and the real tag is found when the scan reaches its own
    // '<'.
    size_t close = s.find(U'>', i);
    if (close == std::u32string_view::npos) return TagKind::None;
    std::string body;
    for (size_t k = i + 1; k < close; ++k) {
        // Every tag that can match is plain ASCII, so anything else ends the attempt, and the
        // narrowing cast below loses nothing.
        if (s[k] >= 0x80) return TagKind::None;
        body.push_back(static_cast<char>(s[k]));
    }
    // Set before the tag is known to be valid, so len means something only when the result is not
    // None.
    len = close - i + 1;
    auto lower = body;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "/color") return TagKind::EndColor;
    if (lower == "b") return TagKind::Bold;
    if (lower == "/b") return TagKind::EndBold;
    if (lower == "i") return TagKind::Italic;
    if (lower == "/i") return TagKind::EndItalic;
    if (lower == "/size") return TagKind::EndSize;
    if (lower.rfind("size=", 0) == 0) {
        std::string_view num = std::string_view(lower).substr(5);
        int v = 0;
        auto r = std::from_chars(num.data(), num.data() + num.size(), v);
        // The number must fill the rest of the tag: "size=20" is accepted and its value dropped,
        // while "size=20px" is None and stays visible.
        return r.ec == std::errc() && r.ptr == num.data() + num.size() ? TagKind::Size : TagKind::None;
    }
    if (lower.rfind("color=", 0) == 0) {
        std::string value = body.substr(6);
        // The size check keeps a lone quote from counting as its own closing quote.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return ParseColorText(value, color) ? TagKind::Color : TagKind::None;
    }
    return TagKind::None;
}

// Reuses an equal entry, so text that returns to the plain style gets index 0 again and the table
// grows only with distinct styles.
unsigned short StyleIndex(StyledText& t, const TextStyle& s) {
    for (size_t i = 0; i < t.styles.size(); ++i)
        if (t.styles[i] == s) return static_cast<unsigned short>(i);
    t.styles.push_back(s);
    return static_cast<unsigned short>(t.styles.size() - 1);
}

}  // namespace

bool ParseColorText(std::string_view s, Color& out) {
    if (!s.empty() && s[0] == '#') return ParseHex(s.substr(1), out);
    for (auto& n : kNames) {
        std::string_view name(n.name);
        // The lengths are compared first because std::equal reads as many characters of s as the
        // name has.
        if (name.size() == s.size() && std::equal(name.begin(), name.end(), s.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            })) {
            out = n.c;
            return true;
        }
    }
    return false;
}

StyledText ParseRichText(std::string_view utf8, bool richText) {
    StyledText t;
    // Index 0 must be the plain style: it is what current starts with and what text without
    // rich-text parsing is assigned.
    t.styles.push_back(TextStyle{});
    std::u32string src = DecodeUtf8(utf8);
    t.chars.reserve(src.size());
    t.style.reserve(src.size());
    if (!richText) {
        t.chars = src;
        t.style.assign(src.size(), 0);
        return t;
    }
    // Colours nest as a stack, so closing one brings back the one around it. Bold and italic need
    // only a depth: in "<b><b>x</b>y</b>" the y is still bold.
    std::vector<Color> colors;
    int bold = 0, italic = 0;
    unsigned short current = 0;
    auto restyle = [&] {
        TextStyle s;
        s.hasColor = !colors.empty();
        if (s.hasColor) s.color = colors.back();
        s.bold = bold > 0;
        s.italic = italic > 0;
        current = StyleIndex(t, s);
    };
    for (size_t i = 0; i < src.size();) {
        if (src[i] == U'<') {
            size_t len = 0;
            Color c;
            TagKind k = ReadTag(src, i, len, c);
            bool consumed = true;
            switch (k) {
                case TagKind::Color: colors.push_back(c); break;
                case TagKind::EndColor:
                    // A closing colour tag with nothing open stays as text. An unmatched </b> or
                    // </i> is removed instead, its depth held at zero.
                    if (colors.empty()) consumed = false;
                    else colors.pop_back();
                    break;
                case TagKind::Bold: ++bold; break;
                case TagKind::EndBold: bold = std::max(0, bold - 1); break;
                case TagKind::Italic: ++italic; break;
                case TagKind::EndItalic: italic = std::max(0, italic - 1); break;
                case TagKind::Size:
                case TagKind::EndSize: break;
                case TagKind::None: consumed = false; break;
            }
            if (consumed) {
                // Later characters take the new style: "<color=red>a</color>b" gives chars "ab",
                // style {1, 0} and two entries in styles.
                restyle();
                i += len;
                continue;
            }
        }
        // A '<' that opens no valid tag also lands here as an ordinary character, and scanning
        // goes on right after it. chars and style grow together, so they keep the same length.
        t.chars.push_back(src[i]);
        t.style.push_back(current);
        ++i;
    }
    return t;
}

std::string StripRichText(std::string_view utf8) { return EncodeUtf8(ParseRichText(utf8, true).chars); }

// The ranges take in CJK punctuation and the fullwidth forms as well as letters, so BreakBefore
// needs the two lists below to rule out breaks next to some of them.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

namespace {

// Closing punctuation, small kana and the prolonged-sound mark: never at the start of a line.
bool NoBreakBefore(char32_t c) {
    static constexpr char32_t list[] = {
        U'、', U'。', U'，', U'．', U'」', U'』', U'）', U'】', U'〉', U'》', U'〕', U'］', U'｝', U'〙', U'〗', U'”',
        U'’',  U'！', U'？', U'：', U'；', U'ー', U'〜', U'～', U'…', U'‥', U'・', U'々', U'ゝ', U'ゞ', U'ヽ', U'ヾ',
        U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ゎ', U'ゕ', U'ゖ', U'ァ', U'ィ', U'ゥ', U'ェ',
        U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U'ヮ', U'ヵ', U'ヶ', U'!',  U'?',  U'.',  U',',  U')',  U']',  U'}',  U':',
        U';'};
    return std::find(std::begin(list), std::end(list), c) != std::end(list);
}

// Opening brackets and quotes: never at the end of a line.
bool NoBreakAfter(char32_t c) {
    static constexpr char32_t list[] = {U'「', U'『', U'（', U'【', U'〈', U'《', U'〔', U'［',
                                        U'｛', U'〘', U'〖', U'“',  U'‘',  U'(',  U'[',  U'{'};
    return std::find(std::begin(list), std::end(list), c) != std::end(list);
}

// 0x3000 is the ideographic space. The line feed is left out because BreakLines splits on it
// before any line is measured.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// May a line end before chars[k]?
bool BreakBefore(const std::u32string& s, size_t k) {
    // Needs k >= 1 and k < s.size(), as it looks at the characters on both sides of the break.
    char32_t prev = s[k - 1], cur = s[k];
    // A run of spaces stays whole at the end of its line; the break is offered only after the last
    // one, so the next line starts with a visible character.
    if (IsSpace(cur)) return false;
    if (IsSpace(prev)) return true;
    if ((IsCjk(prev) || IsCjk(cur)) && !NoBreakBefore(cur) && !NoBreakAfter(prev)) return true;
    return false;
}

constexpr float kSlack = 0.01f;  // rounding of summed advances

// A line as [begin, next): next is where the following line starts, so the spaces a wrap
// leaves behind sit at the end of this one and are not drawn.
struct Span {
    size_t begin, next;
};

// Holds references to the characters and advances, so both must outlive it. phrase_ is filled only
// when there is a width limit, and Cut, its only reader, is reached only in that case.
class ParagraphBreaker {
public:
    ParagraphBreaker(const std::u32string& chars, const std::vector<float>& adv, float maxWidth)
        : s_(chars), adv_(adv), max_(maxWidth) {
        if (max_ >= 0) PhraseWidths();
    }

    std::vector<Span> Break(size_t b, size_t e) {
        std::vector<Span> spans;
        if (max_ < 0) {
            spans.push_back({b, e});
            return spans;
        }
        size_t start = b;
        float width = 0;
        for (size_t i = b; i < e; ++i) {
            if (IsSpace(s_[i])) {
                // The width still counts if a visible character follows on the same line.
                width += adv_[i];  // trailing spaces never push a line over
                continue;
            }
            // A loop, since what is carried over after a cut may still be too wide together with
            // char i. The i > start test leaves at least one character on each line, so a glyph
            // wider than the limit cannot loop forever.
            while (i > start && width + adv_[i] > max_ + kSlack) {
                size_t cut = Cut(start, i);
                spans.push_back({start, cut});
                start = cut;
                width = 0;
                // The cut may lie before i, so the characters carried to the new line are summed
                // again.
                for (size_t k = start; k < i; ++k) width += adv_[k];
            }
            width += adv_[i];
        }
        // Also reached for an empty paragraph, which gives one empty span and so keeps blank
        // lines.
        spans.push_back({start, e});
        AvoidShortLastLine(spans, e);
        return spans;
    }

private:
    // Where to end the line [start, i) that char i no longer fits on. A space in the line
    // wins when the phrase after it fits on a line of its own: the writer put the
    // space there to keep the phrases whole. Else the last place a line may end; else the
    // word is cut at i.
    size_t Cut(size_t start, size_t i) const {
        // Zero can stand for "none" because k starts at start + 1.
        size_t any = 0, space = 0;
        for (size_t k = start + 1; k <= i; ++k) {
            if (!BreakBefore(s_, k)) continue;
            any = k;
            if (IsSpace(s_[k - 1])) space = k;
        }
        // With advances of 10 and a limit of 50, "ああ いいいい" overflows at index 5. The phrase after
        // the space is 40 wide, so the cut is at 3 and it stays whole. Were it six characters, 60
        // wide, the cut would be at 5.
        if (space && phrase_[space] <= max_ + kSlack) return space;
        return any ? any : i;
    }

    // phrase_[k]: the width from k to the next space or the paragraph's end.
    void PhraseWidths() {
        phrase_.assign(s_.size(), 0);
        float run = 0;
        // Running from the back gives every suffix width in one pass. Resetting at line feeds lets
        // one pass over the whole text serve all paragraphs.
        for (size_t k = s_.size(); k-- > 0;) {
            run = IsSpace(s_[k]) || s_[k] == U'\n' ? 0 : run + adv_[k];
            phrase_[k] = run;
        }
    }

    size_t Visible(size_t b, size_t e) const {
        size_t n = 0;
        for (size_t k = b; k < e; ++k)
            if (!IsSpace(s_[k])) ++n;
        return n;
    }

    float Width(size_t b, size_t e) const {
        while (e > b && IsSpace(s_[e - 1])) --e;
        float w = 0;
        for (size_t k = b; k < e; ++k) w += adv_[k];
        return w;
    }

    // A paragraph that wraps should not end on a line of one or two characters ("よ。"):
    // take a character or two down from the line above while the last line still fits and
    // the line above stays the longer. Only between characters; a break at a space keeps
    // its phrases.
    void AvoidShortLastLine(std::vector<Span>& spans, size_t e) const {
        // With advances of 10 and a limit of 30, "あいうえ" first breaks as 3 + 1. Moving one
        // character gives 2 + 2, which is kept; moving two would leave the upper line shorter, so
        // that is refused.
        if (spans.size() < 2) return;
        Span& prev = spans[spans.size() - 2];
        Span& last = spans.back();
        const size_t shown = Visible(last.begin, e);
        if (shown == 0 || shown > 2 || IsSpace(s_[last.begin - 1])) return;
        size_t best = 0;
        for (size_t moved = 1; moved <= 2 && moved < last.begin - prev.begin; ++moved) {
            const size_t k = last.begin - moved;
            if (IsSpace(s_[k])) break;
            // Goes on rather than stopping, as the next position may be allowed: with "ね。" above
            // and "よ" below, no break fits before "。", but taking both characters down works.
            if (!BreakBefore(s_, k)) continue;
            if (Visible(prev.begin, k) < shown + moved || Width(k, e) > max_ + kSlack) continue;
            best = k;
            if (shown + moved >= 3) break;
        }
        if (!best) return;
        // Both ends move together, because each span must begin where the one before it ends.
        prev.next = best;
        last.begin = best;
    }

    const std::u32string& s_;
    const std::vector<float>& adv_;
    float max_;
    std::vector<float> phrase_;
};

}  // namespace

std::vector<TextLine> BreakLines(const std::u32string& chars, const std::function<float(size_t)>& advance,
                                 float maxWidth) {
    std::vector<TextLine> lines;
    const size_t n = chars.size();
    std::vector<float> adv(n);
    // Each advance is asked for once and stored, since the breaker sums them repeatedly. Line
    // feeds count as zero and are never passed to advance.
    for (size_t i = 0; i < n; ++i) adv[i] = chars[i] == U'\n' ? 0 : advance(i);
    ParagraphBreaker breaker(chars, adv, maxWidth);
    // Runs at least once, so empty text gives one empty line, and "a\n" gives two: "a" and an
    // empty one.
    for (size_t b = 0;;) {
        size_t e = b;
        while (e < n && chars[e] != U'\n') ++e;
        for (const Span& span : breaker.Break(b, e)) {
            // Trailing spaces are dropped from both the range and the width. Leading spaces of a
            // paragraph stay and count.
            size_t end = span.next;
            while (end > span.begin && IsSpace(chars[end - 1])) --end;
            float w = 0;
            for (size_t i = span.begin; i < end; ++i) w += adv[i];
            lines.push_back({span.begin, end, w});
        }
        if (e >= n) break;
        b = e + 1;
    }
    return lines;
}

}  // namespace engine::ui
