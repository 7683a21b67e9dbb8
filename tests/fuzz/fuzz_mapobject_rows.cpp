// Map-object and area rows come from the master-data bundle: any bytes must give rows the
// island can decide on, and a template name is either refused or a plain asset key.
#include "game/data/master/MasterArea.h"
#include "game/data/master/MasterMapobject.h"
#include "game/data/store/DataTableUtil.h"
#include "game/island/MapObjManager.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string_view text = fuzz::Bytes(data, size);
    if (auto rows = DataTableUtil::ParseListFromText<MasterMapobject>(text)) {
        for (const auto& row : *rows) {
            if (!row) continue;
            (void)MapObjManager::StandsAt(*row, row->arrange_task_id);
            (void)MapObjManager::SortingOrderForZ(static_cast<float>(row->y_cord));
            if (!MapObjManager::IsSafeAssetKey(row->file_name)) continue;
            const std::string& f = row->file_name;
            if (f.empty() || f.find('\0') != std::string::npos || f.find('\\') != std::string::npos ||
                f.find('/') != std::string::npos || f == "..")
                __builtin_trap();
        }
    }
    if (auto areas = DataTableUtil::ParseListFromText<MasterArea>(text)) {
        std::vector<std::shared_ptr<MasterArea>> list(areas->begin(), areas->end());
        for (int task : {-1, 0, 7, 1 << 30}) {
            // The current area is always one of the rows (0 without any).
            const int current = MapObjManager::CurrentAreaID(list, task);
            bool found = current == 0;
            for (const auto& a : list) found = found || (a && a->id == current);
            if (!found) __builtin_trap();
        }
    }
    return 0;
}
