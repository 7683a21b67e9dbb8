#pragma once
// PuzzleItemEffectWindow: the items used (the caller adds them).
#include "game/puzzle/Item.h"
#include <vector>
#include "game/framework/ui/WindowParameter.h"

class ToItemEffectWindow : public WindowParameter {
public:
    std::vector<LumoraProject::Item> SelectedItem;
};
