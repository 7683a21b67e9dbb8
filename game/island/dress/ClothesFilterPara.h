#pragma once
// ClothesFilterWindow: gets the chosen filter group and the number of filter rows.
#include "game/framework/ui/WindowParameter.h"
#include "game/meta/FilterGroup.h"
#include "game/meta/PaymentExchangeDressUpData.h"

#include <functional>

class ClothesFilterPara : public WindowParameter {
public:
    using Callback = std::function<void(FilterGroup<PaymentExchangeDressUpData> group, int rows)>;
    explicit ClothesFilterPara(Callback callback) : OnFilterCallBack(std::move(callback)) {}
    Callback OnFilterCallBack;
};
