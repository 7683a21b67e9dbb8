#pragma once
// One row of a scenario sheet: its cells in column order and the line it came from.
// Cells past the end read as empty, so short rows need no padding.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::vn {

class ScenarioRow {
public:
    ScenarioRow() = default;
    ScenarioRow(std::shared_ptr<const std::vector<std::string>> header, std::vector<std::string> cells, int line)
        : header_(std::move(header)), cells_(std::move(cells)), line_(line) {}

    // The cell at a column index; empty when the row is shorter.
    const std::string& Cell(size_t index) const;
    // Writes a cell, growing the row when needed (the import hook rewrites cells).
    void SetCell(size_t index, std::string value);
    size_t CellCount() const { return cells_.size(); }
    const std::vector<std::string>& Cells() const { return cells_; }

    // The column index of a header name; -1 when the sheet has no such column.
    int ColumnIndex(std::string_view column) const;
    // The cell under a header name; empty when the column or the cell is missing.
    const std::string& Cell(std::string_view column) const;
    // Whether the cell under this column holds anything.
    bool HasCell(std::string_view column) const { return !Cell(column).empty(); }

    int Line() const { return line_; }
    bool IsEmpty() const;

private:
    std::shared_ptr<const std::vector<std::string>> header_;
    std::vector<std::string> cells_;
    int line_ = 0;
};

}  // namespace engine::vn
