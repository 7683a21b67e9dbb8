/*
 * Looks labels up by exact name; one that closes the sheet gives commands.size(), one past the
 * last command.
 */
#include "engine/vn/Scenario.h"

namespace engine::vn {

long Scenario::FindLabel(const std::string& label) const {
    auto it = labels.find(label);
    return it == labels.end() ? -1 : static_cast<long>(it->second);
}

}  // namespace engine::vn
