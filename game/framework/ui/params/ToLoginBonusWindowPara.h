/*
 * Shares the bonus data with the window by pointer, keeping it alive while the parameter exists.
 */
#pragma once
// MapLoginBonusWindow: the login bonus.
#include <memory>
#include "game/framework/ui/WindowParameter.h"

class LoginBonusData;

class ToLoginBonusWindowPara : public WindowParameter {
public:
    explicit ToLoginBonusWindowPara(std::shared_ptr<LoginBonusData> data) : BonusData(std::move(data)) {}
    std::shared_ptr<LoginBonusData> BonusData;
};
