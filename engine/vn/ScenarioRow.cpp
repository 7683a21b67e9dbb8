/*
 * Reads and writes cells by position; a column name is first turned into a position through the
 * shared header. A missing column and a short row both end in the same empty string.
 */
#include "engine/vn/ScenarioRow.h"

namespace engine::vn {

namespace {
// Cell returns a reference, so the empty answer must outlive the call.
const std::string kEmpty;
}

const std::string& ScenarioRow::Cell(size_t index) const { return index < cells_.size() ? cells_[index] : kEmpty; }

void ScenarioRow::SetCell(size_t index, std::string value) {
    // Writing index 4 in a row of two cells makes five, with cells 2 and 3 empty.
    if (index >= cells_.size()) cells_.resize(index + 1);
    cells_[index] = std::move(value);
}

int ScenarioRow::ColumnIndex(std::string_view column) const {
    if (!header_) return -1;
    for (size_t i = 0; i < header_->size(); ++i)
        if ((*header_)[i] == column) return static_cast<int>(i);
    return -1;
}

const std::string& ScenarioRow::Cell(std::string_view column) const {
    int i = ColumnIndex(column);
    return i < 0 ? kEmpty : Cell(static_cast<size_t>(i));
}

bool ScenarioRow::IsEmpty() const {
    for (auto& c : cells_)
        if (!c.empty()) return false;
    return true;
}

}  // namespace engine::vn
