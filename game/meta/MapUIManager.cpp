#include "game/meta/MapUIManager.h"

#include "game/framework/ui/UIWindowList.h"

LUMORA_REGISTER(MapUIManager);

namespace {
engine::Ref<MapUIManager> g_map;
}

MapUIManager* MapUIManager::Instance() { return g_map.get(); }

void MapUIManager::Init() {
    if (g_map) return;
    g_map = this;
    BaseUIManager::Init();
    // The story player under "ADVCanvas" is prepared by the island's story code once it
    // is part of the build.
}

void MapUIManager::ClearAll() {
    if (g_map.get() == this) g_map.Reset();
    BaseUIManager::ClearAll();
}

engine::Routine MapUIManager::PrepareWindowCache() {
    ResetWindowCache(UIWindowList::MapUIWindowNames().size());
    co_return;
}
