#include "game/framework/ui/BaseUIManager.h"

#include "engine/core/Log.h"

namespace {
engine::Ref<BaseUIManager> g_instance;
}

LUMORA_REGISTER(BaseUIManager);

BaseUIManager* BaseUIManager::Instance() { return g_instance.get(); }

void BaseUIManager::Awake() { g_instance = this; }

void BaseUIManager::OnDestroy() {
    if (g_instance.get() == this) g_instance.Reset();
}

void BaseUIManager::ShowLoadingIcon(bool isShow, const std::string& text) {
    loadingShown_ = isShow;
    engine::Log::Info(std::string("ShowLoadingIcon ") + (isShow ? "on" : "off") + (text.empty() ? "" : " " + text));
}
