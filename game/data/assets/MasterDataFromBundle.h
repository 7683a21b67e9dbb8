#pragma once
// The bundle side of the master-data load: the texts of the master tables read from the
// master-data bundle through the asset loader's common cache, and the whole load (texts,
// then the data store's store step) for the end of a download.
#include "engine/core/Routine.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/Delegates.h"

#include <string>
#include <unordered_map>
#include <vector>

class MasterDataFromBundle {
public:
    // The asset of a table in the bundle: "mastercharacter.bytes" for MasterCharacter.
    static std::string AssetNameOf(std::string_view table);
    // Fills out with table name -> trimmed text, one table per answer of the asset
    // loader, in the given order; a table without an asset or with an empty text is
    // left out (the store step stops there). out must outlive the routine.
    static engine::Routine ReadTexts(std::vector<DataManager::MasterTable> types,
                                     std::unordered_map<std::string, std::string>* out);
    // Reads the 18 tables from the bundle and stores them (Config rebuilt, the loaded
    // mark set) when the store uses bundles; the built-in load otherwise. onFinish gets
    // whether every table was stored.
    static engine::Routine LoadMasterDataFromAB(BoolParameterDel onFinish);
};
