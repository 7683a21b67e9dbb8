#pragma once
// Binds the text of one master table to its records, the record type found by name.
#include "game/data/store/ServerData.h"

#include <memory>
#include <string_view>
#include <vector>

class MasterDataHelper {
public:
    using Records = std::vector<std::shared_ptr<ServerData>>;
    // The records of a JSON array of at least one row, bound to the registered record
    // type typeText; null for an empty text or type name, an unknown type, a text that is
    // not JSON, an empty array or anything that is not an array.
    static std::shared_ptr<Records> LoadMasterRecords(std::string_view json, std::string_view typeText);
};
