#pragma once
// The personal coin sale (payment_credit_personal).
#include "game/data/store/ServerData.h"

#include <nlohmann/json.hpp>

class PaymentCreditPersonalData : public ServerData {
public:
    nlohmann::ordered_json credit_info;
    bool is_release = false;
    bool on_sales = false;
    bool on_item_sales = false;
    nlohmann::ordered_json shop_info;

    // is_release = on_sales once the server clock has passed the stored schedule's
    // personal-sale end, else false.
    void IsRelease();

    template <class V>
    void Fields(V& v) {
        v("credit_info", credit_info);
        v("is_release", is_release);
        v("on_sales", on_sales);
        v("on_item_sales", on_item_sales);
        v("shop_info", shop_info);
    }
};
