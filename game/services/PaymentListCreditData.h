#pragma once
// One row of a shop's price list: a coin pack (payment_list_credit) or a VIP ticket
// (payment_list_item_fiat); also the personal sale's one row.
#include "engine/text/Localization.h"
#include "game/data/store/ServerData.h"

#include <string>

class PaymentListCreditData : public ServerData {
public:
    int id = 0;  // in the development purchase mode its decimal text is the receipt
    int kind = 0;
    std::string product_id;  // the store's product id
    std::string name;
    int price = 0;
    int pay_credit = 0;
    int free_credit = 0;
    int limit = 0;
    int sale_type = 0;
    std::string from_date, to_date;
    std::string info;
    bool is_limit_over = false;
    int credit = 0;
    bool is_credit = false;  // coin rows; VIP ticket rows are false
    int base_price = 0;
    int discount_rate = 0;  // hundredths of a percent
    std::string myPriceTxt;  // the store's price text, filled by the coin shop

    int DiscountRate() const { return discount_rate / 100; }
    // The comment through the localisation terms, the raw text without a translation.
    std::string Info() const {
        std::string t;
        return engine::text::Localization::TryGetTermTranslation(info, t) ? t : info;
    }

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("kind", kind);
        v("product_id", product_id);
        v("name", name);
        v("price", price);
        v("pay_credit", pay_credit);
        v("free_credit", free_credit);
        v("limit", limit);
        v("sale_type", sale_type);
        v("from_date", from_date);
        v("to_date", to_date);
        v("info", info);
        v("is_limit_over", is_limit_over);
        v("credit", credit);
        v("is_credit", is_credit);
        v("base_price", base_price);
        v("discount_rate", discount_rate);
    }
};
