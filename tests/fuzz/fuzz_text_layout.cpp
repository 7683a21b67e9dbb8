// Label texts as the server and the master tables give them (player names, messages,
// notices): the rich-text tags read, then the lines broken at a width taken from the
// input, with glyph widths that vary by character. Every character that is not a space
// or a line feed lands in exactly one line, in order, and a line wider than the box
// holds a single character.
#include "engine/ui/TextLayout.h"
#include "FuzzSupport.h"

#include <cmath>

namespace {

bool Blank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == U'\n'; }

void Check(const std::u32string& chars, float maxWidth) {
    auto advance = [&](size_t i) { return static_cast<float>(chars[i] % 7) * 5.0f; };
    const auto lines = engine::ui::BreakLines(chars, advance, maxWidth);
    if (lines.empty()) __builtin_trap();
    size_t at = 0;
    for (const auto& line : lines) {
        if (line.begin < at || line.end < line.begin || line.end > chars.size()) __builtin_trap();
        for (size_t k = at; k < line.begin; ++k)
            if (!Blank(chars[k])) __builtin_trap();  // a character lost between lines
        size_t shown = 0;
        float width = 0;
        for (size_t k = line.begin; k < line.end; ++k) {
            if (chars[k] == U'\n') __builtin_trap();
            if (!Blank(chars[k])) ++shown;
            width += advance(k);
        }
        if (line.end > line.begin && Blank(chars[line.end - 1])) __builtin_trap();  // a trailing space drawn
        if (std::abs(width - line.width) > 0.01f) __builtin_trap();
        if (maxWidth >= 0 && line.width > maxWidth + 0.01f && shown > 1) __builtin_trap();
        at = line.end;
    }
    for (size_t k = at; k < chars.size(); ++k)
        if (!Blank(chars[k])) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    // The first byte picks the box: 0 breaks at line feeds only, else a width of up to
    // about forty glyphs.
    const float maxWidth = data[0] == 0 ? -1.0f : static_cast<float>(data[0]) * 0.8f;
    const std::string_view text = fuzz::Bytes(data + 1, size - 1);
    Check(engine::ui::ParseRichText(text, true).chars, maxWidth);
    Check(engine::ui::DecodeUtf8(text), maxWidth);
    (void)engine::ui::StripRichText(text);
    return 0;
}
