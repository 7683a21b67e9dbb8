/*
 * Fills MasterDatas with the trimmed text of master tables, taken from built-in text assets or
 * from the master-data bundle. The language setting decides both the resource folder and the
 * bundle name. The async load asks the data store which source to use, and on the built-in route
 * reads one table per frame. The bundle route empties the map first, while the built-in routes add
 * to or overwrite what is there, so Clear is what drops earlier texts.
 */
#include "game/data/store/LocalDataHolder.h"

#include "game/data/assets/MasterDataFromBundle.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

#include <cctype>

namespace {

// A text of nothing but white space gives an empty string, since b runs up to e.
std::string Trimmed(const std::string& s) {
    auto isWhite = [](unsigned char c) { return std::isspace(c) != 0; };
    std::size_t b = 0, e = s.size();
    while (b < e && isWhite(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && isWhite(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

}  // namespace

std::string LocalDataHolder::LanguageCode() { return engine::Settings::GetString("language", "ja"); }

std::string LocalDataHolder::MASTER_PATH() { return "GameMasterData_" + LanguageCode() + "/"; }

std::string LocalDataHolder::master_assetbundle_name() {
    std::string code = LanguageCode();
    // The cast to unsigned char matters: tolower is undefined for a negative char. "JA" gives
    // "gamemasterdata_ja".
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "assets/resources/gamemasterdata_" + code + ".cat_asset.0";
}

bool LocalDataHolder::ReadBuiltIn(std::string_view table) {
    auto asset = engine::Resources::Load<engine::TextAsset>(MASTER_PATH() + std::string(table));
    if (!asset) return false;
    std::string text = Trimmed(asset->text);
    if (text.empty()) return false;
    MasterDatas[std::string(table)] = std::move(text);
    return true;
}

void LocalDataHolder::LoadAllMasterRawData(const std::vector<DataManager::MasterTable>& types) {
    for (const auto& t : types) ReadBuiltIn(t.name);
}

engine::Routine LocalDataHolder::LoadAllMasterRawDataAsync(std::vector<DataManager::MasterTable> types,
                                                           NoParameterDel onLoadOver) {
    DataManager* dm = DataManager::Instance();
    // Without a DataManager instance the built-in texts are read.
    if (dm && dm->UseAssetBundle()) {
        co_await LoadAllMaster_FromAB(std::move(types), std::move(onLoadOver));
        co_return;
    }
    for (const auto& t : types) {
        ReadBuiltIn(t.name);
        co_await engine::NextFrame{};
    }
    if (onLoadOver) onLoadOver();
}

engine::Routine LocalDataHolder::LoadAllMaster_FromAB(std::vector<DataManager::MasterTable> types,
                                                      NoParameterDel onLoadOver) {
    MasterDatas.clear();
    // One table per answer of the asset loader; a missing or empty table is left out, so
    // the store step stops there and reports the load as failed.
    engine::Routine read = MasterDataFromBundle::ReadTexts(std::move(types), &MasterDatas);
    // The reader fills this holder's own map through a pointer, so the holder must live until the
    // routine ends.
    co_await std::move(read);
    if (onLoadOver) onLoadOver();
}

void LocalDataHolder::Clear() { MasterDatas.clear(); }
