/*
 * Registers the personal coin sale record and recomputes its release flag from the server clock
 * and the stored schedule.
 */
#include "game/services/PaymentCreditPersonalData.h"

#include "game/data/net/ServerTime.h"
#include "game/data/requests/SchedulerData.h"
#include "game/data/store/DataManager.h"
#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(PaymentCreditPersonalData);

void PaymentCreditPersonalData::IsRelease() {
    DataManager* dm = DataManager::Instance();
    // Without both records the times can't be compared, so the sale counts as not released.
    if (!dm || !dm->IsDataExist<ServerTime>() || !dm->IsDataExist<SchedulerData>()) {
        is_release = false;
        return;
    }
    auto clock = dm->GetData<ServerTime>();
    auto schedule = dm->GetData<SchedulerData>();
    is_release = clock && schedule && clock->CulculatedNow() > schedule->PersonalSaleEnd() ? on_sales : false;
}
