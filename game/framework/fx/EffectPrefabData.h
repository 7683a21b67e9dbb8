#pragma once
// One configuration row of the effect pool: which template an effect name uses and how
// long it lives. The template's object name is the effect's resource name.
#include "engine/assets/Prefab.h"
#include "game/framework/fx/EffectName.h"

#include <memory>
#include <string>

class EffectPrefabData {
public:
    EffectPrefabData();

    std::string Description;  // an editor label
    EffectManagerName Name = EffectManagerName::Test1;
    std::shared_ptr<engine::Prefab> Prefab;
    float LiveTime = 0;
    float CallbackTime = 0;

    // The template's object name ("" without a template).
    std::string PrefabName() const;

    template <class V>
    void Fields(V& v) {
        v("Description", Description);
        v("Name", Name);
        v("Prefab", Prefab);
        v("LiveTime", LiveTime);
        v("CallbackTime", CallbackTime);
    }
};
