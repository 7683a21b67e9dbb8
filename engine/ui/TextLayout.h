#pragma once
// Text shaping for UI labels, apart from drawing: UTF-8, the rich-text tags, and line
// breaking (Latin breaks between words, Japanese between characters).
#include "engine/math/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct TextStyle {
    bool hasColor = false;  // else the label's own colour
    Color color;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

struct StyledText {
    std::u32string chars;
    std::vector<unsigned short> style;  // index into styles, one per char
    std::vector<TextStyle> styles;      // styles[0] is the plain style
};

std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);
size_t Utf8Length(std::string_view s);
// The first n code points.
std::string Utf8Prefix(std::string_view s, size_t n);

// Parses <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <b>, <i>, <size=n> (shown at the
// label's size) and their closing tags. Tags that do not read stay as text. Without rich
// text the whole string is text.
StyledText ParseRichText(std::string_view utf8, bool richText);
// "#RRGGBB", "#RRGGBBAA", "#RGB", or a colour name ("red", "white"...).
bool ParseColorText(std::string_view s, Color& out);
// The text without the tags ParseRichText understands.
std::string StripRichText(std::string_view utf8);

struct TextLine {
    size_t begin = 0, end = 0;  // chars [begin, end), trailing spaces left out
    float width = 0;
};

// Breaks chars into lines. advance(i) is the width of chars[i]; maxWidth < 0 breaks only at
// line feeds. Latin breaks at spaces; Japanese between characters, but no line starts with
// closing punctuation or a small kana and none ends with an opening bracket. A space in a
// Japanese line is a phrase break and is preferred when the phrase after it fits on a line.
// A wrapped paragraph's last line of one or two characters takes one or two more from the
// line above when they fit.
std::vector<TextLine> BreakLines(const std::u32string& chars, const std::function<float(size_t)>& advance,
                                 float maxWidth);

bool IsCjk(char32_t c);

}  // namespace engine::ui
