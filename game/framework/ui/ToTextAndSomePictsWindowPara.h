/*
 * Carries the texts, rewards, button type and OK callback to the dialog, which makes one icon for
 * each entry of Objs in the given order.
 */
#pragma once
// The arguments of TextAndSomePictsWindow: a message with a row of reward icons.
#include "game/data/requests/ObjData.h"
#include "game/framework/ui/TextWindowType.h"
#include "game/framework/ui/WindowParameter.h"

#include <string>
#include <vector>

class ToTextAndSomePictsWindowPara : public WindowParameter {
public:
    ToTextAndSomePictsWindowPara() = default;
    ToTextAndSomePictsWindowPara(std::string title, std::string comment, std::vector<ObjData> objs, TextWindowType type,
                                 NoParameterDel onOKCloseAniEnd)
        : Type(type), Title(std::move(title)), Comment(std::move(comment)), Objs(std::move(objs)),
          OnOKCloseAniEnd(std::move(onOKCloseAniEnd)) {}

    TextWindowType Type = TextWindowType::ButtonOK;
    std::string Title;
    std::string Comment;
    // May be empty: the dialog then has no icons and does not scroll sideways.
    std::vector<ObjData> Objs;
    // Runs after an OK only, before the base class ends the close.
    NoParameterDel OnOKCloseAniEnd;
};
