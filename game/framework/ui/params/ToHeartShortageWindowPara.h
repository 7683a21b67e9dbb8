#pragma once
// MapHeartShortageWindow: the heart prices, and what runs when the player leaves without hearts.
#include <memory>
#include <vector>
#include "game/framework/ui/WindowParameter.h"

class PaymentListHeartAllData;

class ToHeartShortageWindowPara : public WindowParameter {
public:
    ToHeartShortageWindowPara(std::vector<std::shared_ptr<PaymentListHeartAllData>> paymentList, NoParameterDel callback)
        : OnCloseNoHeart(std::move(callback)), PaymentList(std::move(paymentList)) {}
    NoParameterDel OnCloseNoHeart;
    std::vector<std::shared_ptr<PaymentListHeartAllData>> PaymentList;
};
