#pragma once
// The texts of the master tables during one load: read from the built-in resources
// ("GameMasterData_<lang>/<Table>") or from the master-data bundle, table by table.
#include "engine/core/Routine.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/Delegates.h"

#include <string>
#include <unordered_map>
#include <vector>

class LocalDataHolder {
public:
    // Table name -> its text with white space trimmed from both ends.
    std::unordered_map<std::string, std::string> MasterDatas;

    // The language of the master data (settings "language", Japanese by default).
    static std::string LanguageCode();
    // "GameMasterData_" + language code + "/".
    static std::string MASTER_PATH();
    // "assets/resources/gamemasterdata_" + language code in lower case + ".cat_asset.0".
    static std::string master_assetbundle_name();

    // Reads every table, one per frame, then calls onLoadOver (may be null). Reads the
    // bundle instead when the data store uses bundles.
    engine::Routine LoadAllMasterRawDataAsync(std::vector<DataManager::MasterTable> types, NoParameterDel onLoadOver);
    engine::Routine LoadAllMaster_FromAB(std::vector<DataManager::MasterTable> types, NoParameterDel onLoadOver);
    // The built-in texts, all within the call.
    void LoadAllMasterRawData(const std::vector<DataManager::MasterTable>& types);
    void Clear();

private:
    // The built-in text of one table; false when it is missing or empty.
    bool ReadBuiltIn(std::string_view table);
};
