#pragma once
// EnemySkillWindow: the text (set by the caller).
#include <string>
#include "game/framework/ui/WindowParameter.h"

class ToEnemySkillWindow : public WindowParameter {
public:
    std::string Text;
};
