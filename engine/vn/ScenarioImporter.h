#pragma once
// Turns a scenario sheet into commands. Before a row is read, the one row hook (if any)
// may rewrite its cells; the game uses it to put costumes and still pictures into the
// character keys. There is a single hook for the whole run: the last installer wins.
#include "engine/vn/Scenario.h"
#include "engine/vn/ScenarioTable.h"

#include <functional>
#include <optional>
#include <string_view>

namespace engine::vn {

class ScenarioImporter {
public:
    using RowHook = std::function<void(ScenarioRow& row)>;

    static void SetRowHook(RowHook hook);
    static const RowHook& GetRowHook();

    // The command a Command cell names ("" is a message); none for an unknown name.
    static std::optional<AdvCommandType> CommandOf(std::string_view command);

    // Runs the hook over every row, then reads the commands. Rows with an unknown command
    // are logged and left out; labels named twice keep their first place.
    static Scenario Import(ScenarioTable table);
};

}  // namespace engine::vn
