#pragma once
// A custom-message row while it runs: the game's handler reads its cells by column name
// and holds the scenario by leaving the wait flag set until its work is done.
#include "engine/vn/ScenarioRow.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine::vn {

class AdvCustomMessageCommand {
public:
    explicit AdvCustomMessageCommand(ScenarioRow row) : row_(std::move(row)) {}

    // Who is addressed (Arg1) and the operation asked for (Arg2).
    const std::string& Target() const { return row_.Cell("Arg1"); }
    const std::string& Operation() const { return row_.Cell("Arg2"); }
    const ScenarioRow& Row() const { return row_; }

    // The cell as text; empty when the column or cell is missing.
    const std::string& ParseCellText(std::string_view column) const { return row_.Cell(column); }
    // Optional numbers: the default for an empty or missing cell, and for a cell that is
    // not a number (logged). Surrounding spaces are allowed.
    int ParseCellOptionalInt(std::string_view column, int defaultValue) const;
    float ParseCellOptionalFloat(std::string_view column, float defaultValue) const;
    // The number when the cell holds one, else none (no log).
    std::optional<int> TryParseCellInt(std::string_view column) const;
    std::optional<float> TryParseCellFloat(std::string_view column) const;

    // While set, the scenario stays on this row.
    bool IsWait() const { return isWait_; }
    void SetWait(bool wait) { isWait_ = wait; }

private:
    ScenarioRow row_;
    bool isWait_ = false;
};

}  // namespace engine::vn
