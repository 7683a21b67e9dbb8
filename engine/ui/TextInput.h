#pragma once
// Typed text for the focused InputField. The window backend passes SDL text-input events
// in with Inject (and starts SDL text input while wanted() is true); tests inject directly.
#include <string>
#include <string_view>

namespace engine::ui {

class TextInput {
public:
    static void Inject(std::string_view utf8);
    // What was typed since the last Take.
    static std::string Take();
    static void Clear();
    // True while an input field has the focus.
    static bool wanted();
    static void SetWanted(bool on);
};

}  // namespace engine::ui
