#pragma once
// One dress item on sale at the exchange office: the sale row with the item's equipment
// master row.
#include "game/data/master/MasterCharacterEquipment.h"
#include "game/data/requests/ObjData.h"
#include "game/meta/PaymentExchange.h"

#include <memory>
#include <string>

// How a sale is paid (the purchase triple's kind and id).
enum class PaymentType : int { paid_coin = 0, free_coin = 1, paid_free_coin = 2, exchange_pt = 3 };

class PaymentExchangeDressUpData {
public:
    PaymentExchangeDressUpData() = default;
    PaymentExchangeDressUpData(std::shared_ptr<PaymentExchange::PaymentListItem> sale,
                               std::shared_ptr<MasterCharacterEquipment> equipment)
        : sale(std::move(sale)), equipment(std::move(equipment)) {}

    std::shared_ptr<PaymentExchange::PaymentListItem> sale;
    std::shared_ptr<MasterCharacterEquipment> equipment;

    int ID() const { return sale ? sale->id : 0; }
    int ObjId() const { return sale ? sale->obj_id : 0; }
    std::string Name() const { return sale ? sale->Name() : std::string(); }
    // The sale price while on sale, else the base price.
    int CurrnetPrice() const;
    ::PaymentType Type() const;
    // What is paid, as an object triple (kind, id, the current price).
    ObjData CreatePaymentObj() const;
    // Whether the player owns the item's cat.
    bool IsHaveCat() const;

    // The sale row's item from the equipment table (null when it has none).
    static std::shared_ptr<PaymentExchangeDressUpData> FromSale(std::shared_ptr<PaymentExchange::PaymentListItem> sale);
};
