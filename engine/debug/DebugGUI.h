#pragma once
// Immediate-mode debug panels (Dear ImGui), drawn over everything while the debug
// switch is on. Panels are callbacks that make ImGui calls.
#include <functional>
#include <string>

namespace engine {

class DebugGUI {
public:
    static void SetEnabled(bool on);
    static bool enabled();
    static int AddPanel(std::string name, std::function<void()> draw);
    static void RemovePanel(int id);
    // True when ImGui is using the pointer (the game should ignore it then).
    static bool WantsPointer();
};

}  // namespace engine
