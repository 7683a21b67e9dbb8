#pragma once
// Reads a scenario sheet: UTF-8 text (a leading byte-order mark is dropped), one row per
// line (LF, CRLF or CR), cells separated by tabs, no quoting. The first line that is
// neither blank nor a comment is the header; it names the columns and must have a
// "Command" column, with no name twice. Lines whose first cell starts with "//" are
// comments; lines whose cells are all empty are skipped. Scenarios arrive in downloaded
// bundles, so the reader keeps to fixed limits and reports what it refused.
#include "engine/vn/ScenarioTable.h"

#include <string>
#include <string_view>

namespace engine::vn {

class ScenarioParser {
public:
    static constexpr size_t kMaxBytes = 4u << 20;
    static constexpr size_t kMaxRows = 20000;
    static constexpr size_t kMaxColumns = 64;
    static constexpr size_t kMaxCellBytes = 16u << 10;

    // Fills out (rows in file order) and answers true; on a fault answers false with the
    // reason and line in error, and leaves out empty.
    static bool Parse(std::string_view text, ScenarioTable& out, std::string* error = nullptr);
};

}  // namespace engine::vn
