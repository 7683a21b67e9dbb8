#pragma once
// The hard-mode window. For now only what the island's other windows ask of it: whether
// hard mode is open, and its (empty) opening parameter. Its pages come with hard mode.
#include "game/framework/ui/WindowBase.h"
#include "game/framework/ui/WindowParameter.h"

class HardModeWindow : public WindowBase {
public:
    class Para : public WindowParameter {};

    // Hard mode opens once the player has reached the main stage the server names.
    static bool IsCanPlay();
};
