#pragma once
// ItemPurchaseWindow: the puzzle item sold, and what runs after a purchase.
#include "game/puzzle/Item.h"
#include "game/framework/ui/WindowParameter.h"

class ToItemPurchasePara : public WindowParameter {
public:
    ToItemPurchasePara(LumoraProject::Item item, NoParameterDel OnBuySuccess_) : Item(item), OnBuySuccess(std::move(OnBuySuccess_)) {}
    LumoraProject::Item Item = LumoraProject::Item::None;
    NoParameterDel OnBuySuccess;
};
