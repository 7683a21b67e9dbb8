/*
 * Attaches a badge effect to a cat and sets it from the cat's entry in the character list. Init
 * must run first, since it creates the badge; ChangeMood can then be called again whenever the
 * entry changes. If the badge, the list or the entry is absent, ChangeMood leaves things as they
 * are.
 */
#include "game/island/CatMood.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/data/store/DataManager.h"
#include "game/framework/fx/EffectManager.h"
#include "game/island/CharacterList.h"
#include "game/island/Map3DMood.h"

LUMORA_REGISTER(CatMood);

void CatMood::Init(int id) {
    chara_id = id;
    EffectManager* fx = EffectManager::Instance.get();
    EffectBase* badge =
        fx ? fx->PlayAndGet(EffectManager::Name::Map3DMood, transform()->position() + engine::Vector3(0.03f, 0, 0.35f))
           : nullptr;
    if (!badge) {
        engine::Log::Error("Map3DMood +not found");
        return;
    }
    badge->transform()->SetParent(transform(), true);
    mapMood = badge->GetComponent<Map3DMood>();
    ChangeMood();
}

void CatMood::ChangeMood() {
    Map3DMood* mood = mapMood.get();
    DataManager* dm = DataManager::Instance();
    if (!mood || !dm || !dm->IsListExist<CharacterList>()) return;
    const int id = chara_id;
    auto cat = dm->GetDataFromList<CharacterList>([id](const CharacterList& c) { return c.master_id == id; });
    if (!cat) return;
    // The favourite mark wins: a set cat with bonus level 10 shows only that one. Both branches
    // set both marks, so the one shown before is cleared.
    if (cat->is_set) {
        mood->ShowTakeBatchi(true);
        mood->OnMoodBatchi(false);
    } else {
        mood->ShowTakeBatchi(false);
        // Only an exact match counts: level 10 shows the good mood, level 9 does not.
        mood->OnMoodBatchi(cat->bonus_level == GoodMood);
    }
}
