#pragma once
// One catalogue of the exchange office (payment_exchange): dress items or puzzle items,
// sold for coins or exchange points.
#include "game/data/store/ServerData.h"

#include <memory>
#include <string>
#include <vector>

class PaymentExchange : public ServerData {
public:
    class ShopIdList {
    public:
        int equip = 0;
        int item = 0;
        template <class V>
        void Fields(V& v) {
            v("equip", equip);
            v("item", item);
        }
    };

    class PaymentListItem {
    public:
        int id = 0;  // sent as shop_item_id when buying
        int shop_id = 0;
        std::string name;
        int obj_kind = 0;
        int obj_id = 0;
        int obj_value = 0;  // units per purchase
        int purchase_kind = 0;  // 120 coins, 130 exchange points
        int purchase_id = 0;    // with coins: 1 paid, 2 free, 3 either
        int purchase_value = 0;       // the reduced price
        int base_purchase_value = 0;  // the normal price
        int sale_type = 0;  // TypeSale
        int limit = 0;      // 0: no purchase limit
        std::string info;
        std::string short_description;
        std::string from_date;
        std::string to_date;
        int discount_rate = 0;  // hundredths of a percent
        int limit_current = 0;  // purchases left under the limit
        bool show_display_duration = false;

        // The name looked up as a localisation term; the raw name without a translation.
        std::string Name() const;
        bool IsPaidCoin() const { return purchase_kind == 120 && purchase_id == 1; }
        bool IsFreeCoin() const { return purchase_kind == 120 && purchase_id == 2; }
        bool IsCoin() const { return purchase_kind == 120 && purchase_id == 3; }
        bool IsExchangePt() const { return purchase_kind == 130; }

        template <class V>
        void Fields(V& v) {
            v("id", id);
            v("shop_id", shop_id);
            v("name", name);
            v("obj_kind", obj_kind);
            v("obj_id", obj_id);
            v("obj_value", obj_value);
            v("purchase_kind", purchase_kind);
            v("purchase_id", purchase_id);
            v("purchase_value", purchase_value);
            v("base_purchase_value", base_purchase_value);
            v("sale_type", sale_type);
            v("limit", limit);
            v("info", info);
            v("short_description", short_description);
            v("from_date", from_date);
            v("to_date", to_date);
            v("discount_rate", discount_rate);
            v("limit_current", limit_current);
            v("show_display_duration", show_display_duration);
        }
    };

    std::shared_ptr<ShopIdList> shop_id_list;
    std::vector<std::shared_ptr<PaymentListItem>> payment_list_item;  // in server order

    template <class V>
    void Fields(V& v) {
        v("shop_id_list", shop_id_list);
        v("payment_list_item", payment_list_item);
    }
};
