/*
 * Collects the texts of the master tables from one bundle, a table at a time, and hands the whole
 * set to the data store in a single step. LoadMasterDataFromAB chooses the route: without a store
 * it reports false, without bundles it passes the callback on to the store's own load, and
 * otherwise it lets ReadTexts fill a map and stores that.
 */
#include "game/data/assets/MasterDataFromBundle.h"

#include "engine/assets/Resources.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/store/LocalDataHolder.h"

#include <cctype>
#include <memory>

namespace {

std::string Trimmed(const std::string& s) {
    auto isWhite = [](unsigned char c) { return std::isspace(c) != 0; };
    std::size_t b = 0, e = s.size();
    while (b < e && isWhite(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && isWhite(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

}  // namespace

std::string MasterDataFromBundle::AssetNameOf(std::string_view table) {
    std::string name(table);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + ".bytes";
}

engine::Routine MasterDataFromBundle::ReadTexts(std::vector<DataManager::MasterTable> types,
                                                std::unordered_map<std::string, std::string>* out) {
    out->clear();
    const std::string bundle = LocalDataHolder::master_assetbundle_name();
    AssetLoader* loader = AssetLoader::Instance();
    // out has already been cleared, so without a loader the caller sees no tables rather than old
    // ones.
    if (!loader) co_return;
    // Declared outside the loop: state that lives across a wait stays in the routine's frame.
    auto text = std::make_shared<std::shared_ptr<engine::TextAsset>>();
    std::size_t i = 0;
    while (i < types.size()) {
        *text = nullptr;
        engine::Routine ask = loader->GetAsync<engine::TextAsset>(
            AssetLoader::Type::CommonResources, AssetNameOf(types[i].name), bundle,
            [text](std::shared_ptr<engine::TextAsset> a) { *text = std::move(a); }, true);
        co_await std::move(ask);
        if (*text) {
            std::string trimmed = Trimmed((*text)->text);
            if (!trimmed.empty()) (*out)[std::string(types[i].name)] = std::move(trimmed);
        }
        ++i;
    }
}

engine::Routine MasterDataFromBundle::LoadMasterDataFromAB(BoolParameterDel onFinish) {
    DataManager* dm = DataManager::Instance();
    if (!dm) {
        if (onFinish) onFinish(false);
        co_return;
    }
    if (!dm->UseAssetBundle()) {
        engine::Routine builtIn = dm->LoadMasterDataFromAB(std::move(onFinish));
        co_await std::move(builtIn);
        co_return;
    }
    // The map lives in this routine's frame, which stays alive while ReadTexts is awaited, so the
    // pointer handed over remains valid.
    std::unordered_map<std::string, std::string> texts;
    engine::Routine read = ReadTexts(DataManager::GetMasterDataList(), &texts);
    co_await std::move(read);
    const bool stored = dm->StoreMasterData(texts, true);
    if (onFinish) onFinish(stored);
}
