/*
 * Pairs the received reward with its picture.
 */
#pragma once
// MapLoginBonusDoneWindow: the bonus received and its picture.
#include "engine/render/Sprite.h"
#include "game/data/requests/ObjData.h"
#include <memory>
#include "game/framework/ui/WindowParameter.h"

class ToLoginBonusDoneWindowPara : public WindowParameter {
public:
    // The sprite comes from the caller and is not looked up from the reward here.
    ToLoginBonusDoneWindowPara(ObjData obj, std::shared_ptr<engine::Sprite> pict) : Pict(std::move(pict)), Obj(obj) {}
    std::shared_ptr<engine::Sprite> Pict;
    ObjData Obj;
};
