// Asset bundles as downloaded or cached: the archive, its index and every asset's bytes.
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    auto bundle = engine::AssetBundle::LoadFromMemory(std::string(fuzz::Bytes(data, size)), "fuzz.bundle");
    if (!bundle) return 0;
    for (const auto& name : bundle->GetAllAssetNames()) (void)bundle->LoadRawAsset(name);
    (void)bundle->LoadAllAssets<engine::TextAsset>();
    bundle->Unload(true);
    return 0;
}
