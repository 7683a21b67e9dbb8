#pragma once
// CatGoodsConfirmWindow: the cat offered, and what runs after a purchase (set by the caller).
#include <memory>
#include "game/framework/ui/WindowParameter.h"

class MasterCharacter;

class ToCatGoodsConfirmWindowPara : public WindowParameter {
public:
    explicit ToCatGoodsConfirmWindowPara(std::shared_ptr<MasterCharacter> data) : CharaData(std::move(data)) {}
    std::shared_ptr<MasterCharacter> CharaData;
    ParametersDel<bool, NoParameterDel> OnCloseAfterBuy;
};
