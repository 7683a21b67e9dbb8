/*
 * Scans the header for an exact, case-sensitive name and returns the first match.
 */
#include "engine/vn/ScenarioTable.h"

namespace engine::vn {

int ScenarioTable::ColumnIndex(std::string_view column) const {
    for (size_t i = 0; i < header->size(); ++i)
        if ((*header)[i] == column) return static_cast<int>(i);
    return -1;
}

}  // namespace engine::vn
