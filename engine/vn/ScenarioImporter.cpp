/*
 * Turns rows into commands in one pass: the hook may rewrite a row, its Command cell is matched
 * against a fixed table, and the row is moved into the new command. Label rows produce no command
 * and only record a position. The hook sits in one static shared by all imports.
 */
#include "engine/vn/ScenarioImporter.h"

#include "engine/core/Log.h"

#include <utility>

namespace engine::vn {

namespace {
ScenarioImporter::RowHook& Hook() {
    // Built on first use, so a hook can be installed even while other globals are still being
    // initialised.
    static ScenarioImporter::RowHook hook;
    return hook;
}
}  // namespace

void ScenarioImporter::SetRowHook(RowHook hook) { Hook() = std::move(hook); }

const ScenarioImporter::RowHook& ScenarioImporter::GetRowHook() { return Hook(); }

std::optional<AdvCommandType> ScenarioImporter::CommandOf(std::string_view c) {
    using T = AdvCommandType;
    static const std::pair<std::string_view, T> table[] = {
        {"", T::Text},
        {"Text", T::Text},
        {"Bg", T::Bg},
        {"Bgm", T::Bgm},
        {"StopBgm", T::StopBgm},
        {"Ambience", T::Ambience},
        {"StopAmbience", T::StopAmbience},
        {"Se", T::Se},
        {"Voice", T::Voice},
        {"CharaOn", T::CharaOn},
        {"CharaOff", T::CharaOff},
        {"Wait", T::Wait},
        {"Selection", T::Selection},
        {"SelectionEnd", T::SelectionEnd},
        {"Label", T::Label},
        {"Jump", T::Jump},
        {"SendMessage", T::SendMessage},
        {"End", T::End},
    };
    // The match is exact and case-sensitive: "bg" or "Bg " with a trailing space is unknown.
    for (auto& [name, type] : table)
        if (name == c) return type;
    return std::nullopt;
}

Scenario ScenarioImporter::Import(ScenarioTable table) {
    Scenario s;
    s.name = table.name;
    const RowHook hook = Hook();  // a copy: the hook may install another one
    for (ScenarioRow& row : table.rows) {
        // Runs before the Command cell is read, so the hook can change the command too.
        if (hook) hook(row);
        const std::string& command = row.Cell("Command");
        auto type = CommandOf(command);
        if (!type) {
            Log::Warningf("Scenario '{}' line {}: unknown command '{}' left out", s.name, row.Line(),
                          command.substr(0, 64));
            continue;
        }
        if (*type == AdvCommandType::Label) {
            const std::string& label = row.Cell("Arg1");
            if (label.empty() || s.labels.count(label)) {
                Log::Warningf("Scenario '{}' line {}: label '{}' empty or named twice", s.name, row.Line(),
                              label.substr(0, 64));
            } else {
                // The index is that of the next command to be added: after two commands a label
                // gets 2, and two labels in a row share it.
                s.labels[label] = s.commands.size();
            }
            continue;
        }
        // This empties the row that the reference command points into, so command must not be read
        // afterwards.
        s.commands.push_back(AdvCommand{*type, std::move(row)});
    }
    return s;
}

}  // namespace engine::vn
