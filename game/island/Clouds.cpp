/*
 * Builds clouds from the stored data by cloning one of two template children, and rebuilds that
 * data from the children in the scene. Place files every clone in the clouds map under its area
 * id, which is how Editor_UnlockTest and Editor_ClearAllCloud find them again. The templates are
 * told from the clouds by name alone, so they must keep the names "cloud01" and "cloud02".
 */
#include "game/island/Clouds.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

LUMORA_REGISTER(Clouds);

namespace {

bool IsTemplateName(const std::string& n) { return n == "cloud01" || n == "cloud02"; }

void CollectDescendants(engine::Transform* t, std::vector<engine::GameObject*>& out) {
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* c = t->GetChild(i);
        out.push_back(c->gameObject());
        CollectDescendants(c, out);
    }
}

}  // namespace

void Clouds::Awake() { gameObject()->SetActive(false); }

void Clouds::Place(const CloudsData::CloudData& d) {
    // Type 1 uses the first template and every other value the second, matching the 1 or 2 that
    // Editor_GetDataAndHideClouds writes.
    engine::GameObject* templ = d.ObjTypeID == 1 ? template01.get() : template02.get();
    if (!templ) return;
    engine::GameObject* c = engine::Instantiate(templ, transform());
    clouds[d.AreaID].emplace_back(c);
    c->transform()->SetPosition(d.Position);
    c->transform()->SetLocalScale(d.Scale);
    // The clone is renamed to its area id, so IsTemplateName does not take it for a template.
    c->name = std::to_string(d.AreaID);
    c->SetActive(true);
}

void Clouds::Load(int nowAreaID) {
    clouds.clear();
    // The current area and those with lower ids get no clouds: with nowAreaID 3, placing starts at
    // area 4.
    for (const auto& d : cloudsData.CloudDatas)
        if (d.AreaID > nowAreaID) Place(d);
}

void Clouds::CloudUpdate(float) {
    if (mat) mat->SetColor("_Color", color);
}

void Clouds::Editor_LoadClouds() {
    Editor_ClearAllCloud();
    for (const auto& d : cloudsData.CloudDatas) Place(d);
}

void Clouds::Editor_ClearAllCloud() {
    if (clouds.empty()) {
        clouds.clear();
        return;
    }
    for (auto& [id, list] : clouds)
        for (auto& c : list)
            if (c) engine::Object::DestroyImmediate(c.get());
    clouds.clear();
    std::vector<engine::GameObject*> rest;
    CollectDescendants(transform(), rest);
    // Destroying an object takes its children along, and those may be further down this list. Refs
    // let the loop below skip the ones already gone.
    std::vector<engine::Ref<engine::GameObject>> doomed;
    for (engine::GameObject* g : rest)
        if (!IsTemplateName(g->name)) doomed.emplace_back(g);
    for (auto& g : doomed)
        if (g) engine::Object::DestroyImmediate(g.get());
}

CloudsData& Clouds::Editor_GetDataAndHideClouds() {
    cloudsData.Clear();
    auto spriteOf = [](engine::GameObject* g) -> std::shared_ptr<engine::Sprite> {
        auto* sr = g ? g->GetComponent<engine::SpriteRenderer>() : nullptr;
        return sr ? sr->sprite : nullptr;
    };
    const auto first = spriteOf(template01.get());
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::GameObject* g = transform()->GetChild(i)->gameObject();
        if (IsTemplateName(g->name) || g == gameObject()) continue;
        // The type comes from comparing sprites: the first template's sprite means 1, anything
        // else 2. If that template has no sprite, every cloud is recorded as 2.
        cloudsData.AddData(g, spriteOf(g) == first && first ? 1 : 2, IsLog);
    }
    return cloudsData;
}

void Clouds::Editor_UnlockTest(int unlockArea) {
    for (auto& [id, list] : clouds) {
        if (id > unlockArea) continue;
        for (auto& c : list)
            if (c) engine::Object::DestroyImmediate(c.get());
        // Only the list is emptied; the area's key stays, since erasing it here would invalidate
        // the running loop.
        list.clear();
    }
}
