#include "game/services/PurchaseManager.h"

#include "engine/core/GameObject.h"

namespace {
engine::Ref<PurchaseManager> g_instance;
}

LUMORA_REGISTER(PurchaseManager);

PurchaseManager* PurchaseManager::instance() {
    if (!g_instance) {
        engine::GameObject* go = engine::GameObject::Create("PurchasManager");
        engine::Object::DontDestroyOnLoad(go);
        g_instance = go->AddComponent<PurchaseManager>();
    }
    return g_instance.get();
}
