#pragma once
// What the server credited for a reported store purchase (payment_google,
// payment_google_item, payment_apple, payment_apple_item): coins, or a VIP ticket
// (obj_kind 210, the ticket in obj_id).
#include "game/data/store/ServerData.h"

#include <string>

class PaymentData : public ServerData {
public:
    int payment_id = 0;
    std::string transaction_id;
    int price = 0;
    int credit = 0;
    int pay_credit = 0;
    int free_credit = 0;
    int obj_kind = 0;
    int obj_id = 0;
    int obj_value = 0;

    template <class V>
    void Fields(V& v) {
        v("payment_id", payment_id);
        v("transaction_id", transaction_id);
        v("price", price);
        v("credit", credit);
        v("pay_credit", pay_credit);
        v("free_credit", free_credit);
        v("obj_kind", obj_kind);
        v("obj_id", obj_id);
        v("obj_value", obj_value);
    }
};
