#pragma once
// One puzzle item on sale for coins in the stage window (payment_list_item_stage).
#include "game/data/store/ServerData.h"

class PaymentListItemData : public ServerData {
public:
    int id = 0;
    int item_id = 0;
    int num = 0;
    int price = 0;
    bool on_sales = false;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("item_id", item_id);
        v("num", num);
        v("price", price);
        v("on_sales", on_sales);
    }
};
