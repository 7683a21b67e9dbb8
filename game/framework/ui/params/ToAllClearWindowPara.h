#pragma once
// AllClearWindow: the text, the title (localised "おめでとう" when none is given) and whether hard mode is offered.
#include "engine/text/Localization.h"
#include <string>
#include "game/framework/ui/WindowParameter.h"

class ToAllClearWindowPara : public WindowParameter {
public:
    ToAllClearWindowPara(std::string txt, std::string txtTitle, bool isPlayHard)
        : TxtContent(std::move(txt)), TxtTitle(std::move(txtTitle)), IsPlayHard(isPlayHard) {}
    ToAllClearWindowPara(std::string txt, bool isPlayHard)
        : ToAllClearWindowPara(std::move(txt), engine::text::Localization::Get("おめでとう"), isPlayHard) {}
    std::string TxtContent;
    std::string TxtTitle;
    bool IsPlayHard = false;
};
