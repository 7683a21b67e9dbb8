#pragma once
// An imported scenario: its commands in order and where its labels are.
#include "engine/vn/AdvCommand.h"

#include <map>
#include <string>
#include <vector>

namespace engine::vn {

class Scenario {
public:
    std::string name;
    std::vector<AdvCommand> commands;
    std::map<std::string, size_t> labels;  // label -> index of the command after it

    // The index a jump to label goes to; -1 when the scenario has no such label.
    long FindLabel(const std::string& label) const;
};

}  // namespace engine::vn
