#pragma once
// The arguments of TextWindow: the texts (already localised), the buttons, and the result
// callbacks, which run after the dialog has closed.
#include "game/framework/ui/TextWindowType.h"
#include "game/framework/ui/WindowParameter.h"

#include <string>

class ToTextWindowPara : public WindowParameter {
public:
    ToTextWindowPara() = default;
    ToTextWindowPara(std::string title, std::string text, int type, NoParameterDel actionOK)
        : Title(std::move(title)), Text(std::move(text)), Type(type), OnOKCloseAniEnd(std::move(actionOK)) {}
    ToTextWindowPara(std::string title, std::string text, TextWindowType type, NoParameterDel actionOK)
        : ToTextWindowPara(std::move(title), std::move(text), static_cast<int>(type), std::move(actionOK)) {}
    ToTextWindowPara(std::string title, std::string text, TextWindowType type, BoolParameterDel action)
        : Title(std::move(title)), Text(std::move(text)), Type(static_cast<int>(type)), OnBoolCloseAniEnd(std::move(action)) {}
    // onCloseAniEnd runs on every close, whatever was chosen, before actionOK.
    ToTextWindowPara(std::string title, std::string text, TextWindowType type, NoParameterDel actionOK,
                     NoParameterDel onCloseAniEnd)
        : ToTextWindowPara(std::move(title), std::move(text), type, std::move(actionOK)) {
        OnCloseAniEnd = std::move(onCloseAniEnd);
    }

    std::string Title;
    std::string Text;
    int Type = static_cast<int>(TextWindowType::ButtonOK);  // a TextWindowType
    // Drawn by its own canvas order (set on the template) instead of its place among windows.
    bool IsFrontOfAll = false;
    NoParameterDel OnOKCloseAniEnd;
    // The choice (true for OK or yes), unless OnOKCloseAniEnd already ran.
    BoolParameterDel OnBoolCloseAniEnd;
};
