#include "game/framework/scenes/LoadingUIManager.h"

LUMORA_REGISTER(LoadingUIManager);

namespace {
engine::Ref<LoadingUIManager> g_loading;
}

LoadingUIManager* LoadingUIManager::Instance() { return g_loading.get(); }

void LoadingUIManager::Init() {
    if (g_loading) return;
    g_loading = this;
    BaseUIManager::Init();
}
