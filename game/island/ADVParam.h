#pragma once
// One map action a story asks for at a custom-message row: the action named in column
// Arg3 and its arguments from Arg4 to Arg6, read by the action's types.
#include "engine/vn/AdvCustomMessageCommand.h"

#include <memory>
#include <string>
#include <variant>

namespace engine::vn {
class AdvEngine;
}

class ADVParam {
public:
    enum class Action : int {
        ShowPopup = 0,
        MapFoucs = 1,
        MoveMapChara = 2,
        CreateMapObj = 3,
        DeleteMapObj = 4,
        ErrorPopup = 5,
        StopSkip = 6,
        UnlockNextArea = 7,
        Hide3DChara = 8,
        Show3DChara = 9,
        StopMapBGM = 10,
        CameraTeleport = 11,
        TextAlignment = 12,
    };
    // A boxed argument: none, a text, a whole number or a number.
    using Value = std::variant<std::monostate, std::string, int, float>;

    Action Type = Action::ErrorPopup;
    Value Arg4, Arg5, Arg6;
    bool IsFirstPlay = true;
    std::shared_ptr<engine::vn::AdvCustomMessageCommand> command;
    engine::vn::AdvEngine* AdvEngine = nullptr;

    // The action of an Arg3 text (exact, case-sensitive); ErrorPopup for any other text.
    static Action ActionOf(const std::string& name);
    static ADVParam ToADVParam(std::shared_ptr<engine::vn::AdvCustomMessageCommand> command,
                               engine::vn::AdvEngine* advEngine, bool isFirstPlay);

    // Lets the scenario go on with its next row.
    void ContinueADV() const;

    // The arguments as their types (0 or empty when the box holds another type).
    static int AsInt(const Value& v);
    static float AsFloat(const Value& v);
    static std::string AsText(const Value& v);
};
