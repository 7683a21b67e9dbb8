/*
 * Turns a custom-message row of a scenario into a typed map action. ToADVParam has ActionOf map
 * the Arg3 text to an action, then reads Arg4 to Arg6 in the types that action expects, so what a
 * box holds follows from Type. Receivers unbox with AsInt, AsFloat and AsText, and ContinueADV
 * ends the row's wait through the command kept in the parameter.
 */
#include "game/island/ADVParam.h"

#include <utility>

ADVParam::Action ADVParam::ActionOf(const std::string& name) {
    static const std::pair<const char*, Action> names[] = {
        {"ShowPopup", Action::ShowPopup},       {"MapFoucs", Action::MapFoucs},
        {"MoveMapChara", Action::MoveMapChara}, {"CreateMapObj", Action::CreateMapObj},
        {"DeleteMapObj", Action::DeleteMapObj}, {"ErrorPopup", Action::ErrorPopup},
        {"StopSkip", Action::StopSkip},         {"UnlockNextArea", Action::UnlockNextArea},
        {"Hide3DChara", Action::Hide3DChara},   {"Show3DChara", Action::Show3DChara},
        {"StopMapBGM", Action::StopMapBGM},     {"CameraTeleport", Action::CameraTeleport},
        {"TextAlignment", Action::TextAlignment},
    };
    for (auto& [n, a] : names)
        if (name == n) return a;
    return Action::ErrorPopup;
}

ADVParam ADVParam::ToADVParam(std::shared_ptr<engine::vn::AdvCustomMessageCommand> command,
                              engine::vn::AdvEngine* advEngine, bool isFirstPlay) {
    ADVParam p;
    p.IsFirstPlay = isFirstPlay;
    p.AdvEngine = advEngine;
    p.command = std::move(command);
    // Without a command there are no cells to read: Type stays ErrorPopup and the boxes stay
    // empty.
    if (!p.command) return p;
    const auto& c = *p.command;
    std::string name = c.ParseCellText("Arg3");
    if (name.empty()) name = "ErrorPopup";
    p.Type = ActionOf(name);
    auto i = [&](const char* col) { return Value(c.ParseCellOptionalInt(col, 0)); };
    auto f = [&](const char* col) { return Value(c.ParseCellOptionalFloat(col, 0)); };
    auto t = [&](const char* col) { return Value(c.ParseCellText(col)); };
    switch (p.Type) {
        case Action::ShowPopup:
            p.Arg4 = t("Arg4");
            p.Arg5 = t("Arg5");
            break;
        case Action::MapFoucs:
        case Action::MoveMapChara:
            p.Arg4 = f("Arg4");
            p.Arg5 = f("Arg5");
            break;
        // Arg4 is boxed as a whole number here but as a float for MapFoucs and MoveMapChara, so a
        // receiver has to check Type before choosing how to unbox.
        case Action::CreateMapObj:
        case Action::DeleteMapObj:
            p.Arg4 = i("Arg4");
            p.Arg5 = f("Arg5");
            p.Arg6 = f("Arg6");
            break;
        case Action::Hide3DChara:
        case Action::TextAlignment:
            p.Arg4 = i("Arg4");
            break;
        case Action::CameraTeleport:
            p.Arg4 = i("Arg4");
            p.Arg5 = f("Arg5");
            p.Arg6 = f("Arg6");
            break;
        // The remaining actions take no arguments; their boxes stay empty and unbox as 0 or an
        // empty text.
        default:
            break;
    }
    return p;
}

void ADVParam::ContinueADV() const {
    if (command) command->SetWait(false);
}

int ADVParam::AsInt(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    return 0;
}

float ADVParam::AsFloat(const Value& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    // A whole number widens, so 3 reads as 3.0. AsInt does not do the reverse: a box holding 2.5
    // reads as 0 there, not 2.
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return 0;
}

std::string ADVParam::AsText(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}
