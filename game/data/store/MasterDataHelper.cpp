/*
 * Turns a table's JSON text into records by finding the type name in the record registry and
 * running that type's list binder; every failure, and a list without rows, comes back as null.
 */
#include "game/data/store/MasterDataHelper.h"

#include "engine/core/Log.h"
#include "game/data/store/RecordBinding.h"

std::shared_ptr<MasterDataHelper::Records> MasterDataHelper::LoadMasterRecords(std::string_view json,
                                                                               std::string_view typeText) {
    if (json.empty() || typeText.empty()) return nullptr;
    const recordbind::RecordType* type = recordbind::FindRecordType(typeText);
    if (!type || !type->bindList) {
        engine::Log::Errorf("MasterDataHelper: no record type named '{}'", typeText);
        return nullptr;
    }
    auto records = type->bindList(json);
    if (!records || records->empty()) return nullptr;
    return records;
}
