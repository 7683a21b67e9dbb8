#pragma once
// The answer of scheduler: when the current coin sales end.
#include "game/data/store/ServerData.h"
#include "game/framework/util/DateUtils.h"

#include <string>

class SchedulerData : public ServerData {
public:
    std::string coin_sale_end;
    std::string personal_sale_end;

    // The texts read exactly as "yyyy-MM-dd HH:mm:ss"; an empty or missing text (or one
    // that does not read) gives the null time, 0001-01-01 00:00:00.
    DateUtils::DateTime CoinSaleEnd() const;
    DateUtils::DateTime PersonalSaleEnd() const;

    template <class V>
    void Fields(V& v) {
        v("coin_sale_end", coin_sale_end);
        v("personal_sale_end", personal_sale_end);
    }
};
