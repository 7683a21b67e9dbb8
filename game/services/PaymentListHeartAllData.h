#pragma once
// One heart refill price (payment_list_heart_all): what refilling costs with
// rest_heart_num hearts left.
#include "game/data/store/ServerData.h"

class PaymentListHeartAllData : public ServerData {
public:
    int rest_heart_num = 0;
    int coin_price = 0;

    template <class V>
    void Fields(V& v) {
        v("rest_heart_num", rest_heart_num);
        v("coin_price", coin_price);
    }
};
