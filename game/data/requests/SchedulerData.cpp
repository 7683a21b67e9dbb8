/*
 * Registers the scheduler answer and turns its two sale-end texts into dates through one reader,
 * which takes the field's name so that its error can say which text failed.
 */
#include "game/data/requests/SchedulerData.h"

#include "engine/core/Log.h"
#include "game/data/net/ServerTime.h"
#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(SchedulerData);

namespace {

DateUtils::DateTime ReadSaleEnd(const std::string& text, const char* field) {
    // An empty text returns before the parser, so it logs no error.
    if (text.empty()) return ServerTime::nullTime;
    if (auto d = ServerTime::ParseServerDate(text)) return *d;
    engine::Log::Error(std::string("SchedulerData: ") + field + " '" + text + "' is not yyyy-MM-dd HH:mm:ss");
    return ServerTime::nullTime;
}

}  // namespace

DateUtils::DateTime SchedulerData::CoinSaleEnd() const { return ReadSaleEnd(coin_sale_end, "coin_sale_end"); }

DateUtils::DateTime SchedulerData::PersonalSaleEnd() const {
    return ReadSaleEnd(personal_sale_end, "personal_sale_end");
}
