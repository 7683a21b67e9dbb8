#include "game/data/assets/AssetLoader.h"

LUMORA_REGISTER(AssetLoader);

void AssetLoader::Init() {
    if (isInit) return;
    isInit = true;
    engine::Log::Info("AssetLoader.Init()");
}
