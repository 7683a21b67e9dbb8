/*
 * Reads the sheet line by line in one pass: each line is split at tabs, checked against the
 * limits, and then skipped, taken as the header or stored as a row. The rows share one header
 * object, so the column names exist once. Faults leave through fail, which clears the rows and
 * header already gathered.
 */
#include "engine/vn/ScenarioParser.h"

#include <fmt/format.h>

#include <set>

namespace engine::vn {

namespace {

std::vector<std::string> SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    size_t start = 0;
    // Empty cells keep their place: "a\t\tb" gives three cells. An empty line still gives one, so
    // cells[0] exists for every line.
    while (true) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.emplace_back(line.substr(start));
            break;
        }
        cells.emplace_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    return cells;
}

std::string Trim(std::string s) {
    size_t b = s.find_first_not_of(" ");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" ");
    return s.substr(b, e - b + 1);
}

bool AllEmpty(const std::vector<std::string>& cells) {
    for (auto& c : cells)
        if (!c.empty()) return false;
    return true;
}

}  // namespace

bool ScenarioParser::Parse(std::string_view text, ScenarioTable& out, std::string* error) {
    // The caller's name survives the reset, and a failed parse as well.
    std::string name = out.name;
    out = ScenarioTable{};
    out.name = name;
    auto fail = [&](int line, const std::string& why) {
        if (error) *error = line > 0 ? fmt::format("line {}: {}", line, why) : why;
        out.rows.clear();
        out.header = std::make_shared<const std::vector<std::string>>();
        return false;
    };
    if (text.size() > kMaxBytes) return fail(0, "scenario too large");
    // Left in place, the mark would become part of the first column's name, and a leading
    // "Command" would not be recognised.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::shared_ptr<std::vector<std::string>> header;
    size_t pos = 0;
    int lineNo = 0;
    // With <=, an empty text still gets one pass and then fails as having no header; setting pos
    // past the size ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        ++lineNo;
        if (end == std::string_view::npos) {
            pos = text.size() + 1;
        } else {
            pos = end + 1;
            // Takes CRLF as one line end; otherwise the reported line numbers would run ahead of
            // the file.
            if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
        }
        if (line.find('\0') != std::string_view::npos) return fail(lineNo, "NUL byte in the text");
        std::vector<std::string> cells = SplitCells(line);
        // The limits come before the blank and comment tests, so an oversized comment line fails
        // the parse too.
        if (cells.size() > kMaxColumns) return fail(lineNo, "too many cells");
        for (auto& c : cells)
            if (c.size() > kMaxCellBytes) return fail(lineNo, "cell too long");
        if (AllEmpty(cells)) continue;
        if (cells[0].rfind("//", 0) == 0) continue;
        if (!header) {
            header = std::make_shared<std::vector<std::string>>();
            std::set<std::string> seen;
            for (auto& c : cells) {
                std::string h = Trim(c);
                // Unnamed columns may repeat, and they are kept so that later names still match
                // their cell positions. Only header names are trimmed; row cells keep their
                // spaces.
                if (!h.empty() && !seen.insert(h).second) return fail(lineNo, "column '" + h + "' named twice");
                header->push_back(h);
            }
            if (!seen.count("Command")) return fail(lineNo, "the header has no Command column");
            continue;
        }
        if (out.rows.size() >= kMaxRows) return fail(lineNo, "too many rows");
        // Skipped lines count in lineNo, so it matches the line in the file.
        out.rows.emplace_back(header, std::move(cells), lineNo);
    }
    if (!header) return fail(0, "no header line");
    out.header = header;
    return true;
}

}  // namespace engine::vn
