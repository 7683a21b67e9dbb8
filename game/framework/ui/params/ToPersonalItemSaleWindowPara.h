/*
 * Shares the item's record with the window by pointer; the constructor does not check it for null.
 */
#pragma once
// PersonalItemSaleWindow: the item on sale.
#include <memory>
#include "game/framework/ui/WindowParameter.h"

class ItemInfo;

class ToPersonalItemSaleWindowPara : public WindowParameter {
public:
    explicit ToPersonalItemSaleWindowPara(std::shared_ptr<ItemInfo> info) : Info(std::move(info)) {}
    std::shared_ptr<ItemInfo> Info;
};
