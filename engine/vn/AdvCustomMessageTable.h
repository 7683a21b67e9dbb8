#pragma once
// The operations a scenario's custom message may reach: a fixed table of (target,
// operation) pairs that the game fills in code. Scenarios are downloaded data, so a
// name outside the table is refused and logged, and never looked up as a method.
#include "engine/vn/AdvCustomMessageCommand.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine::vn {

class AdvCustomMessageTable {
public:
    using Handler = std::function<void(const std::shared_ptr<AdvCustomMessageCommand>& command)>;

    void Register(const std::string& target, const std::string& operation, Handler handler);
    void Clear() { handlers_.clear(); }
    bool IsRegistered(const std::string& target, const std::string& operation) const;

    // Calls the handler of the command's pair; false (logged) when the table has none.
    bool Dispatch(const std::shared_ptr<AdvCustomMessageCommand>& command) const;

private:
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
};

}  // namespace engine::vn
