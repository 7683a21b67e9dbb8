#pragma once
// PersonalCoinSaleWindow: the sale's price row, and whether the window sets the shop up itself.
#include <memory>
#include "game/framework/ui/WindowParameter.h"

class PaymentListCreditData;

class ToPersonalCoinSaleWindowPara : public WindowParameter {
public:
    ToPersonalCoinSaleWindowPara(std::shared_ptr<PaymentListCreditData> data, bool isSetting)
        : CreditData(std::move(data)), IsSetting(isSetting) {}
    std::shared_ptr<PaymentListCreditData> CreditData;
    bool IsSetting = false;
};
