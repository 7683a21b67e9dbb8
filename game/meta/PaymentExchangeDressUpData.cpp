/*
 * Joins a sale row to its equipment row and answers price, payment type and cat ownership from the
 * pair. FromSale returns an object only when both rows are found; a default-made one has neither,
 * so the methods test for null before reading.
 */
#include "game/meta/PaymentExchangeDressUpData.h"

#include "game/data/store/DataManager.h"
#include "game/island/CharacterList.h"

namespace {
constexpr int kSaleTypeNormal = 0;
constexpr int kKindMedal = 130;
}  // namespace

int PaymentExchangeDressUpData::CurrnetPrice() const {
    if (!sale) return 0;
    // Any sale type but 0 takes the reduced price: with base 500 and reduced 400, type 0 gives 500
    // and type 2 gives 400.
    return sale->sale_type != kSaleTypeNormal ? sale->purchase_value : sale->base_purchase_value;
}

PaymentType PaymentExchangeDressUpData::Type() const {
    // A missing sale row also gives exchange_pt, so that answer alone does not prove there is a
    // sale.
    if (!sale || sale->purchase_kind == kKindMedal) return ::PaymentType::exchange_pt;
    switch (sale->purchase_id) {
        case DataManager::ObjID_CREDIT_PAY: return ::PaymentType::paid_coin;
        case DataManager::ObjID_CREDIT_FREE: return ::PaymentType::free_coin;
        // Takes id 3 and any other id that is neither paid nor free.
        default: return ::PaymentType::paid_free_coin;
    }
}

ObjData PaymentExchangeDressUpData::CreatePaymentObj() const {
    if (!sale) return {};
    return ObjData(static_cast<ObjKind>(sale->purchase_kind), sale->purchase_id, CurrnetPrice());
}

bool PaymentExchangeDressUpData::IsHaveCat() const {
    DataManager* dm = DataManager::Instance();
    // False can also mean that the character list is not loaded yet.
    if (!equipment || !dm || !dm->IsListExist<CharacterList>()) return false;
    const int cat = equipment->master_id;
    return dm->GetDataFromList<CharacterList>([cat](const CharacterList& c) { return c.master_id == cat; }) != nullptr;
}

std::shared_ptr<PaymentExchangeDressUpData> PaymentExchangeDressUpData::FromSale(
    std::shared_ptr<PaymentExchange::PaymentListItem> sale) {
    DataManager* dm = DataManager::Instance();
    if (!sale || !dm || !dm->IsListExist<MasterCharacterEquipment>()) return nullptr;
    const int id = sale->obj_id;
    auto equipment = dm->GetDataFromList<MasterCharacterEquipment>([id](const MasterCharacterEquipment& m) { return m.id == id; });
    if (!equipment) return nullptr;
    return std::make_shared<PaymentExchangeDressUpData>(std::move(sale), std::move(equipment));
}
