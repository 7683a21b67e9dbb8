// Master tables from the master-data bundle: "<table name>\n<its text>", bound to that
// table's records and printed for the log. An unknown name picks a table by its first byte.
#include "game/data/store/DataManager.h"
#include "game/data/store/MasterDataHelper.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const auto& tables = DataManager::GetMasterDataList();
    if (size == 0 || tables.empty()) return 0;
    std::string_view text = fuzz::Bytes(data, size);
    std::string_view name = tables[data[0] % tables.size()].name;
    if (size_t cut = text.find('\n'); cut != std::string_view::npos) {
        for (const auto& t : tables)
            if (t.name == text.substr(0, cut)) name = t.name;
        text.remove_prefix(cut + 1);
    }
    auto rows = MasterDataHelper::LoadMasterRecords(text, name);
    if (rows)
        for (const auto& row : *rows)
            if (row) (void)row->ToString();
    return 0;
}
