/*
 * Shares the stamp card data with the window by pointer, so the card itself is not copied.
 */
#pragma once
// MapLoginBonusStampWindow: the stamp card.
#include <memory>
#include "game/framework/ui/WindowParameter.h"

class LoginBonusStampData;

class ToLoginBonusStampWindowPara : public WindowParameter {
public:
    explicit ToLoginBonusStampWindowPara(std::shared_ptr<LoginBonusStampData> data) : Data(std::move(data)) {}
    std::shared_ptr<LoginBonusStampData> Data;
};
