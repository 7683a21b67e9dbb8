/*
 * Fills a new row's label with localized text and finds the template's name, preferring a string
 * "name" in its root object over the prefab's own name.
 */
#include "game/framework/fx/EffectPrefabData.h"

#include "engine/text/Localization.h"

EffectPrefabData::EffectPrefabData() : Description(engine::text::Localization::Get("エフェクトのプレハブ")) {}

std::string EffectPrefabData::PrefabName() const {
    if (!Prefab) return {};
    if (Prefab->root.is_object()) {
        auto it = Prefab->root.find("name");
        if (it != Prefab->root.end() && it->is_string()) return it->get<std::string>();
    }
    return Prefab->name;
}
