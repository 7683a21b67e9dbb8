#pragma once
// A scenario sheet as read from its file: the header's column names and the rows below it.
#include "engine/vn/ScenarioRow.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::vn {

class ScenarioTable {
public:
    std::string name;  // the scenario's name, for messages
    std::shared_ptr<const std::vector<std::string>> header = std::make_shared<const std::vector<std::string>>();
    std::vector<ScenarioRow> rows;

    int ColumnIndex(std::string_view column) const;
};

}  // namespace engine::vn
