#pragma once
// The fixed lists of window names per scene. The local list only decides which error a
// missing template logs; the island and puzzle lists size the template arrays their
// scenes reset to.
#include <string>
#include <vector>

class UIWindowList {
public:
    static const std::vector<std::string>& LocalUIWindowNames();
    static const std::vector<std::string>& MapUIWindowNames();
    static const std::vector<std::string>& PuzzleUIWindowNames();
    static bool IsLocalWindow(const std::string& name);
};
