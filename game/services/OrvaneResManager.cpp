#include "game/services/OrvaneResManager.h"

#include "engine/core/GameObject.h"

namespace {
engine::Ref<OrvaneResManager> g_instance;
}

LUMORA_REGISTER(OrvaneResManager);

OrvaneResManager* OrvaneResManager::instance() { return g_instance.get(); }

void OrvaneResManager::Awake() {
    if (g_instance && g_instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    g_instance = this;
    DontDestroyOnLoad(gameObject());
}

void OrvaneResManager::OnDestroy() {
    if (g_instance.get() == this) g_instance.Reset();
}
