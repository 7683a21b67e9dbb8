#pragma once
// DressUpConfirmWindow: the dress sale row, the record of items already seen, and what
// runs after a purchase.
#include "game/data/net/NewItemShowLog.h"
#include "game/framework/ui/WindowParameter.h"
#include "game/meta/PaymentExchangeDressUpData.h"

#include <memory>

class DressUpConfirmParam : public WindowParameter {
public:
    DressUpConfirmParam(std::shared_ptr<PaymentExchangeDressUpData> data, std::shared_ptr<NewItemShowLog> log,
                        NoParameterDel buyCallBack)
        : data(std::move(data)), log(std::move(log)), buyCallBack(std::move(buyCallBack)) {}
    std::shared_ptr<PaymentExchangeDressUpData> data;
    std::shared_ptr<NewItemShowLog> log;
    NoParameterDel buyCallBack;
};
