// The download manifest "original_dl.manifest" from the asset server, as the engine's
// bundle loader and the game's download step read it.
#include "engine/assets/AssetBundleManifest.h"
#include "game/data/assets/AssetBundleOriginalDLManifest.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string_view text = fuzz::Bytes(data, size);
    if (auto m = engine::AssetBundleManifest::Parse(text)) {
        // What was read writes back and reads again the same.
        auto again = engine::AssetBundleManifest::Parse(m->ToJson());
        if (!again || again->metas.size() != m->metas.size()) __builtin_trap();
    }
    if (auto m = Quarn::AssetBundleOriginalDLManifest::FromJson(text)) {
        for (const auto& meta : m->GetAllAssetBundles()) (void)meta.GenerateHash();
    }
    return 0;
}
