#pragma once
// The OK-only dialog of the asset layer (network failure, master data that does not
// load). A replaceable function, so tests can answer it and the window framework can be
// swapped; it returns false when no dialog could be opened, and callers then go on at once
// instead of waiting for a window that is not there.
#include "game/framework/boot/Delegates.h"

#include <functional>
#include <string>

class AssetErrorDialog {
public:
    using OpenFn = std::function<bool(const std::string& title, const std::string& text, NoParameterDel onClosed)>;
    // Null: the default (a TextWindow on the current scene's UI manager, when the window
    // framework is part of the build).
    static inline OpenFn Override;
    static bool Open(const std::string& title, const std::string& text, NoParameterDel onClosed);
};
