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
    if (!loader) co_return;
    for (const auto& t : types) {
        auto text = std::make_shared<std::shared_ptr<engine::TextAsset>>();
        co_await loader->GetAsync<engine::TextAsset>(
            AssetLoader::Type::CommonResources, AssetNameOf(t.name), bundle,
            [text](std::shared_ptr<engine::TextAsset> a) { *text = std::move(a); }, true);
        if (!*text) continue;
        std::string trimmed = Trimmed((*text)->text);
        if (!trimmed.empty()) (*out)[std::string(t.name)] = std::move(trimmed);
    }
}

engine::Routine MasterDataFromBundle::LoadMasterDataFromAB(BoolParameterDel onFinish) {
    DataManager* dm = DataManager::Instance();
    if (!dm) {
        if (onFinish) onFinish(false);
        co_return;
    }
    if (!dm->UseAssetBundle()) {
        co_await dm->LoadMasterDataFromAB(std::move(onFinish));
        co_return;
    }
    std::unordered_map<std::string, std::string> texts;
    co_await ReadTexts(DataManager::GetMasterDataList(), &texts);
    const bool stored = dm->StoreMasterData(texts, true);
    if (onFinish) onFinish(stored);
}
