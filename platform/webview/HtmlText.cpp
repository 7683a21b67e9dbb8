/*
 * Turns HTML into readable text in one pass from left to right. ToPlainText looks for entities and
 * tags and hands the text between them to a Builder, which folds white space as it arrives; Finish
 * then trims the lines and limits the empty ones. Names are compared in a lower-case copy that
 * shares its positions with the original. Nothing is rejected: a '<' or '&' that starts nothing
 * known stays as text.
 */
#include "platform/webview/HtmlText.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {
namespace {

// Changes ASCII letters only and keeps the length. ToPlainText depends on this, since offsets
// found in the copy are used in the original; the bytes of UTF-8 characters pass unchanged.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Elements whose content is never shown.
constexpr std::array<std::string_view, 4> kHidden = {"head", "script", "style", "title"};
// Elements that start and end a line of their own.
constexpr std::array<std::string_view, 24> kBlocks = {
    "p",  "div",  "h1",    "h2",      "h3",     "h4",     "h5",         "h6",  "ul", "ol", "table", "tr",
    "dl", "dt",   "dd",    "section", "article", "header", "footer", "blockquote", "pre", "hr", "body", "nav"};

bool In(std::string_view name, auto const& set) { return std::find(set.begin(), set.end(), name) != set.end(); }

void AppendUtf8(std::string& out, std::uint32_t cp) {
    // Zero, surrogates and values past the Unicode range have no place in the text and become
    // U+FFFD.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // For U+00E9, 0xE9 >> 6 is 3, giving 0xC3, and 0xE9 & 0x3F is 0x29, giving 0xA9.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The entity at html[i] == '&': its text and length, or false when it is none we know.
bool ReadEntity(std::string_view html, size_t i, std::string& text, size_t& len) {
    size_t semi = html.find(';', i + 1);
    // At most 11 characters may stand between '&' and ';', so a bare ampersand does not reach for
    // a semicolon far along the text.
    if (semi == std::string_view::npos || semi - i > 12) return false;
    std::string_view body = html.substr(i + 1, semi - i - 1);
    // len counts the '&' and the ';' too, so the caller can step over the whole entity. Both
    // outputs may be changed even when the result is false.
    len = semi - i + 1;
    text.clear();
    if (!body.empty() && body[0] == '#') {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty()) return false;
        std::uint32_t cp = 0;
        for (char c : digits) {
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0) return false;
            cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
            if (cp > 0x10FFFF) cp = 0x110000;  // stays out of range, no overflow
        }
        AppendUtf8(text, cp);
        return true;
    }
    static const std::pair<std::string_view, std::string_view> named[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}, {"copy", "©"},
    };
    // The match is exact in case: "&AMP;" is not known and stays as written.
    for (const auto& [name, value] : named)
        if (body == name) {
            text = value;
            return true;
        }
    return false;
}

// Collects the text and folds white space across calls, so a space at the end of one piece and one
// at the start of the next still give a single space.
class Builder {
public:
    void Text(std::string_view s) {
        for (char c : s) {
            if (IsSpace(c)) {
                // White space is only noted here and written when a visible character follows. At
                // the start of the text or of a line it is dropped.
                pendingSpace_ = !out_.empty() && out_.back() != '\n';
                continue;
            }
            if (pendingSpace_) out_.push_back(' ');
            pendingSpace_ = false;
            out_.push_back(c);
        }
    }
    void Break() {
        out_.push_back('\n');
        pendingSpace_ = false;
    }
    // Lines trimmed, at most one empty line in a row, none at the ends.
    std::string Finish() const {
        std::string result;
        int blank = 0;
        size_t start = 0;
        // With <= the piece after the last line break is looked at even when it is empty; start
        // then passes the size and the loop ends.
        while (start <= out_.size()) {
            size_t end = out_.find('\n', start);
            if (end == std::string::npos) end = out_.size();
            std::string_view line(out_.data() + start, end - start);
            while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
            while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
            if (line.empty()) {
                ++blank;
            } else {
                // blank counts the empty lines since the last kept one: four line breaks between
                // "a" and "b" make three empty lines, which shrink to one. Those at the end are
                // counted but never written.
                if (!result.empty()) result += blank > 0 ? "\n\n" : "\n";
                result += line;
                blank = 0;
            }
            start = end + 1;
        }
        return result;
    }

private:
    std::string out_;
    bool pendingSpace_ = false;
};

}  // namespace

std::string HtmlText::ToPlainText(std::string_view html) {
    const std::string lower = Lower(html);
    Builder b;
    std::string entity;
    size_t i = 0;
    size_t textStart = 0;
    // textStart is the first byte not yet given to the builder. flush does not move it, so whoever
    // calls flush must set it past the part just handled, or text would appear twice.
    auto flush = [&](size_t upTo) {
        if (upTo > textStart) b.Text(html.substr(textStart, upTo - textStart));
    };
    while (i < html.size()) {
        const char c = html[i];
        if (c == '&') {
            size_t len = 0;
            if (ReadEntity(html, i, entity, len)) {
                flush(i);
                // Decoded text is not scanned again, so "&amp;lt;" comes out as "&lt;" and not as
                // '<'.
                b.Text(entity);
                i += len;
                textStart = i;
                continue;
            }
            ++i;
            continue;
        }
        if (c != '<' || i + 1 >= html.size()) {
            ++i;
            continue;
        }
        const char next = html[i + 1];
        if (next == '!') {
            flush(i);
            const bool comment = lower.compare(i, 4, "<!--") == 0;
            // A comment may contain '>', so it runs to "-->"; other declarations end at the first
            // '>'. One that is never closed takes the rest of the page with it.
            size_t end = comment ? lower.find("-->", i + 4) : lower.find('>', i);
            i = end == std::string::npos ? html.size() : end + (comment ? 3 : 1);
            textStart = i;
            continue;
        }
        const bool closing = next == '/';
        size_t nameStart = i + (closing ? 2 : 1);
        size_t nameEnd = nameStart;
        while (nameEnd < html.size() && IsNameChar(html[nameEnd])) ++nameEnd;
        size_t close = html.find('>', nameEnd);
        if (nameEnd == nameStart || close == std::string_view::npos) {
            ++i;  // a '<' that starts no tag is text
            continue;
        }
        flush(i);
        const std::string name = lower.substr(nameStart, nameEnd - nameStart);
        i = close + 1;
        if (!closing && In(name, kHidden)) {
            // The content is jumped over, not parsed, so a '<' in a script is not taken for a tag.
            // With no end tag the rest of the page is dropped.
            size_t end = lower.find("</" + name, i);
            size_t endClose = end == std::string::npos ? std::string::npos : lower.find('>', end);
            i = endClose == std::string::npos ? html.size() : endClose + 1;
        } else if (name == "br") {
            b.Break();
        } else if (name == "li") {
            if (!closing) {
                // Only the opening tag breaks the line, so items follow each other without an
                // empty line between them.
                b.Break();
                b.Text("・");
            }
        } else if (In(name, kBlocks)) {
            // Two breaks leave an empty line around a block. Where one block closes and the next
            // opens there are four, which Finish reduces again.
            b.Break();
            b.Break();
        }
        textStart = i;
    }
    flush(html.size());
    return b.Finish();
}

}  // namespace platform
