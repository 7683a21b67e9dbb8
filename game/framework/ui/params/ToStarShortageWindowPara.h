#pragma once
// MapStarShortageWindow: the title (localised "星が足りません" when none is given) and the way on to a puzzle.
#include "engine/text/Localization.h"
#include <string>
#include "game/framework/ui/WindowParameter.h"

class ToStarShortageWindowPara : public WindowParameter {
public:
    ToStarShortageWindowPara() : ToStarShortageWindowPara(engine::text::Localization::Get("星が足りません")) {}
    explicit ToStarShortageWindowPara(std::string title) : Title(std::move(title)) {}
    NoParameterDel OnCloseGoPuzzleAniEnd;
    std::string Title;
};
