// Scenarios come from downloaded bundles: any bytes must give a sheet or a refusal, and a
// sheet must import into commands whose jumps stay inside the scenario.
#include "engine/vn/AdvCustomMessageCommand.h"
#include "engine/vn/ScenarioImporter.h"
#include "engine/vn/ScenarioParser.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    engine::vn::ScenarioTable table;
    table.name = "fuzz";
    std::string error;
    if (!engine::vn::ScenarioParser::Parse(fuzz::Bytes(data, size), table, &error)) return 0;
    if (table.ColumnIndex("Command") < 0) __builtin_trap();
    engine::vn::Scenario s = engine::vn::ScenarioImporter::Import(std::move(table));
    for (const auto& [label, at] : s.labels)
        if (at > s.commands.size()) __builtin_trap();
    for (const auto& c : s.commands) {
        if (c.type != engine::vn::AdvCommandType::SendMessage) continue;
        engine::vn::AdvCustomMessageCommand cmd(c.row);
        (void)cmd.ParseCellOptionalInt("Arg4", 0);
        (void)cmd.ParseCellOptionalFloat("Arg5", 0);
        (void)cmd.ParseCellText("Arg3");
    }
    return 0;
}
