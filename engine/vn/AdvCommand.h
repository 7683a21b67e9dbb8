#pragma once
// One step of a scenario, made from one imported row. The row is kept whole: commands
// read their cells by column name when they run (texts get the parameters of that time).
#include "engine/vn/ScenarioRow.h"

#include <string>

namespace engine::vn {

enum class AdvCommandType {
    Text,           // a message (Arg1 character key, Arg2 speaker name, Arg3 position, Text)
    Bg,             // background picture (Arg1 name; empty clears it)
    Bgm,            // music (Arg1 name), looping
    StopBgm,
    Ambience,       // ambient loop (Arg1 name)
    StopAmbience,
    Se,             // sound effect (Arg1 name)
    Voice,          // voice clip (Arg1 name)
    CharaOn,        // shows a character without a message (Arg1 key, Arg3 position)
    CharaOff,       // hides a character (Arg1 key; empty hides all)
    Wait,           // Arg1 seconds
    Selection,      // one choice: Arg1 label to jump to, Text the button text
    SelectionEnd,   // shows the gathered choices and waits for one
    Label,          // a jump target (Arg1 name)
    Jump,           // Arg1 label
    SendMessage,    // custom message: Arg1 target, Arg2 operation, Arg3.. its cells
    End,
};

struct AdvCommand {
    AdvCommandType type = AdvCommandType::Text;
    ScenarioRow row;
};

}  // namespace engine::vn
