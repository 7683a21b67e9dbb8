/*
 * Maps a pair of target and operation to a handler, and Dispatch runs the one that a command's
 * Arg1 and Arg2 name exactly.
 */
#include "engine/vn/AdvCustomMessageTable.h"

#include "engine/core/Log.h"

namespace engine::vn {

void AdvCustomMessageTable::Register(const std::string& target, const std::string& operation, Handler handler) {
    // Registering the same pair again replaces its earlier handler.
    handlers_[{target, operation}] = std::move(handler);
}

bool AdvCustomMessageTable::IsRegistered(const std::string& target, const std::string& operation) const {
    return handlers_.count({target, operation}) > 0;
}

bool AdvCustomMessageTable::Dispatch(const std::shared_ptr<AdvCustomMessageCommand>& command) const {
    if (!command) return false;
    auto it = handlers_.find({command->Target(), command->Operation()});
    // A pair registered with an empty function is refused too, since calling an empty
    // std::function throws.
    if (it == handlers_.end() || !it->second) {
        Log::Warningf("Scenario line {}: custom message '{}' / '{}' refused: not an operation scenarios may call",
                      command->Row().Line(), command->Target().substr(0, 64), command->Operation().substr(0, 64));
        return false;
    }
    it->second(command);
    return true;
}

}  // namespace engine::vn
