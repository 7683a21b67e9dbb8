#include "game/framework/scenes/TitleUIManager.h"

LUMORA_REGISTER(TitleUIManager);

namespace {
engine::Ref<TitleUIManager> g_title;
}

TitleUIManager* TitleUIManager::Instance() { return g_title.get(); }

void TitleUIManager::Init() {
    if (g_title) return;
    g_title = this;
    BaseUIManager::Init();
}
