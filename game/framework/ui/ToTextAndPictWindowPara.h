/*
 * Carries the texts, button type, picture and OK callback from the caller to the dialog. Each of
 * the two filling constructors sets one picture source and leaves the other null, which is how the
 * dialog tells them apart.
 */
#pragma once
// The arguments of TextAndPictWindow: a message with one picture, the reward's icon when
// Obj is given, else Pict.
#include "engine/render/Sprite.h"
#include "game/data/requests/ObjData.h"
#include "game/framework/ui/TextWindowType.h"
#include "game/framework/ui/WindowParameter.h"

#include <memory>
#include <string>

class ToTextAndPictWindowPara : public WindowParameter {
public:
    ToTextAndPictWindowPara() = default;
    // A bare nullptr as the third argument fits both this constructor and the next and does not
    // compile; pass a typed pointer.
    ToTextAndPictWindowPara(std::string title, std::string text, std::shared_ptr<ObjData> obj, TextWindowType type,
                            NoParameterDel actionOK)
        : Title(std::move(title)), Text(std::move(text)), Type(type), OnOKCloseAniEnd(std::move(actionOK)), Obj(std::move(obj)) {}
    ToTextAndPictWindowPara(std::string title, std::string text, std::shared_ptr<engine::Sprite> pict,
                            TextWindowType type, NoParameterDel actionOK)
        : Title(std::move(title)), Text(std::move(text)), Type(type), OnOKCloseAniEnd(std::move(actionOK)), Pict(std::move(pict)) {}

    std::string Title;
    std::string Text;
    TextWindowType Type = TextWindowType::ButtonOK;
    // Runs after an OK only, once the dialog has closed; may be empty.
    NoParameterDel OnOKCloseAniEnd;
    // Takes precedence over Pict; with both null the dialog logs an error and leaves its icon
    // unchanged.
    std::shared_ptr<ObjData> Obj;
    std::shared_ptr<engine::Sprite> Pict;
};
