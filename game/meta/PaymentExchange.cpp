/*
 * Registers the catalogue record and finds an item's display name; an empty translation counts as
 * none.
 */
#include "game/meta/PaymentExchange.h"

#include "engine/text/Localization.h"
#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(PaymentExchange);

std::string PaymentExchange::PaymentListItem::Name() const {
    std::string t;
    return engine::text::Localization::TryGetTermTranslation(name, t) && !t.empty() ? t : name;
}
