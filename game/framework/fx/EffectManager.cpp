/*
 * Plays visual effects by name and reuses their objects. Init publishes the instance, picks the
 * parent transform and fills the prefab rows if they are empty. PlayAndGet takes an idle effect
 * from the cache or builds one from its row, and the effect comes back through EnterToCache when
 * it leaves play. With asset bundles in use, objects come from AssetLoader's cache, which the
 * PrepareCache_LoadFromAB routines fill beforehand. The colour bomb and falling-piece effects are
 * coroutines that move objects frame by frame.
 */
#include "game/framework/fx/EffectManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/assets/AssetBundleProcessor.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/util/EnumStringCache.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/ColorBombPieceEffect.h"

#include <glm/gtx/quaternion.hpp>

LUMORA_REGISTER(EffectManager);

namespace {

bool UseAssetBundle() { return DataManager::IsExist() && DataManager::Instance()->UseAssetBundle(); }

// IsExist comes first because Instance would create a SceneSwitch just to answer the question.
bool InPuzzle() { return SceneSwitch::IsExist() && SceneSwitch::Instance()->NowScene() == SceneSwitch::SceneID::Puzzle; }

// The hook is added once per process and empties the static Instance on an engine reset.
void HookReset() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    engine::Engine::AddResetHook([] { EffectManager::Instance.Reset(); });
}

// The value of a field in the first component of a template that has it.
float TemplateFloat(const engine::Json& root, const char* key, float def) {
    auto comps = root.find("components");
    if (comps == root.end() || !comps->is_array()) return def;
    // A component whose value is not a number is passed over and the search goes on: "liveTime" as
    // text in the first and 3 in the second gives 3.
    for (auto& c : *comps) {
        auto it = c.find(key);
        if (it != c.end() && it->is_number()) return it->get<float>();
    }
    return def;
}

// Whether the template is at hand without a load: in the loader's cache of the kind, or
// already loaded by the effect bundle (the island's tear-down empties the map cache, but
// the bundle stays open and keeps what the last scene loaded from it).
bool TemplateAtHand(AssetLoader::Type type, const std::string& resName, const std::string& assetName) {
    AssetLoader* loader = AssetLoader::Instance();
    if (auto* c = loader->CacheOf(type))
        if (auto it = c->find(resName); it != c->end() && it->second) return true;
    // The variant that does not create is used, so this query never brings a bundle processor into
    // being.
    if (!AssetBundleProcessor::IsExistNoCreate()) return false;
    auto bundle = loader->nameDic.find(EffectManager::EFFECT_FOLDER);
    if (bundle == loader->nameDic.end()) return false;
    auto loaded = AssetBundleProcessor::Instance()->LoadedBundle(bundle->second);
    return loaded && loaded->HasLoaded<engine::Prefab>(assetName);
}

}  // namespace

std::string EffectManager::NameText(Name name) { return Quarn::EnumStringCache<Name>::EnumToString(name); }

std::vector<EffectPrefabData> EffectManager::LoadDefaultPrefabs() {
    std::map<std::string, Name> byName;
    // Turns the enum's value-to-text table round, so that a prefab can be matched to its enum
    // value by file name.
    for (auto& [value, text] : Quarn::EnumStringCache<Name>::keyValuePairs()) byName[text] = static_cast<Name>(value);
    std::vector<EffectPrefabData> rows;
    for (auto& prefab : engine::Resources::LoadAll<engine::Prefab>(EFFECT_FOLDER)) {
        EffectPrefabData row;
        row.Prefab = prefab;
        auto it = byName.find(row.PrefabName());
        if (it == byName.end()) continue;  // templates of other users (the tap effect)
        row.Name = it->second;
        // A template that gives no times lives for 1 second and has its callback due at once.
        row.LiveTime = TemplateFloat(prefab->root, "liveTime", 1.0f);
        row.CallbackTime = TemplateFloat(prefab->root, "callbackTime", 0.0f);
        rows.push_back(std::move(row));
    }
    return rows;
}

void EffectManager::Init() {
    HookReset();
    Instance = this;
    engine::Transform* panel = transform();
    // In the puzzle scene effects hang under "EffectPanel" when that child exists, otherwise
    // directly under the manager.
    if (InPuzzle())
        if (engine::GameObject* p = Helper::FindChild(transform(), "EffectPanel", true)) panel = p->transform();
    effectPanel = panel;
    // Rows that are already present win over the ones found in the resource folder.
    if (EffectPrefabs.empty()) EffectPrefabs = LoadDefaultPrefabs();
}

void EffectManager::OnDestroy() {
    // A newer manager may have taken over Instance; destroying the older one must not clear it.
    if (Instance.get() == this) Instance.Reset();
}

engine::Transform* EffectManager::Parent() {
    // The panel can be destroyed before the manager, so its Ref is read on each use and the
    // manager's own transform stands in.
    engine::Transform* p = effectPanel.get();
    return p ? p : transform();
}

const EffectPrefabData* EffectManager::FindRow(Name name) const {
    for (auto& row : EffectPrefabs)
        if (row.Name == name) return &row;
    return nullptr;
}

int EffectManager::IdleCount(Name name) const {
    auto it = cache.find(name);
    if (it == cache.end()) return 0;
    int n = 0;
    // References to destroyed effects stay listed until PlayAndGet drops them, so they are left
    // out of the count.
    for (auto& e : it->second) n += e ? 1 : 0;
    return n;
}

EffectBase* EffectManager::CreateEffectObject(Name name) {
    const EffectPrefabData* row = FindRow(name);
    auto notExist = [&] {
        engine::Log::Error("EffectManager error : not exist effect prefab name is '" + NameText(name) + "'  ...");
    };
    if (!row) {
        notExist();
        return nullptr;
    }
    engine::GameObject* go = nullptr;
    if (!UseAssetBundle()) {
        if (!row->Prefab) {
            notExist();
            return nullptr;
        }
        go = engine::Instantiate(row->Prefab, Parent(), false);
    } else {
        if (!row->Prefab) {
            engine::Log::Error("effect prefab '" + NameText(name) + "' is null ........");
            return nullptr;
        }
        // The type and the "effect/" key must equal those used by LoadRows, or a preloaded
        // template is not found here.
        AssetLoader::Type type = InPuzzle() ? AssetLoader::Type::PuzzleResources : AssetLoader::Type::MapResources;
        go = AssetLoader::Instance()->GetFromCache<engine::GameObject>(type, "effect/" + row->PrefabName(), false);
        if (go) go->transform()->SetParent(Parent(), false);
    }
    if (!go) return nullptr;
    // The instance keeps the template's own local scale and rotation.
    go->transform()->SetLocalPosition(engine::Vector3(0));
    EffectBase* effect = go->GetComponent<EffectBase>();
    if (!effect) effect = go->AddComponent<EffectBase>();
    // The times come from the row. Init also deactivates the object, which the first Play depends
    // on: on an active effect, Play would only swap the callback and start no countdown.
    effect->Init(name, row->LiveTime, row->CallbackTime);
    return effect;
}

EffectBase* EffectManager::PlayAndGet(Name name, engine::Vector3 worldPos, EffectBase::Callback onEnd) {
    auto& idle = cache[name];
    EffectBase* effect = nullptr;
    // The oldest idle effect goes first: from a dead entry, B and C, the dead one is discarded, B
    // is played and C stays idle.
    while (!effect && !idle.empty()) {
        effect = idle.front().get();  // effects that died with their objects are dropped
        idle.erase(idle.begin());
    }
    if (!effect) effect = CreateEffectObject(name);
    if (!effect) return nullptr;
    // Placed before Play, because activating the object restarts its particles, which should start
    // at the new position.
    effect->transform()->SetPosition(worldPos);
    effect->Play(std::move(onEnd));
    return effect;
}

void EffectManager::PrepareCacheObject(Name name, int count) {
    auto& idle = cache[name];
    // Adds count new objects on top of those already idle: 2 idle and a count of 3 give 5.
    // Creation leaves them inactive, ready for PlayAndGet.
    for (int i = 0; i < count; ++i)
        if (EffectBase* e = CreateEffectObject(name)) idle.emplace_back(e);
}

void EffectManager::EnterToCache(EffectBase* e) {
    if (!e) return;
    auto& idle = cache[e->EffectName()];
    // Release runs a pending callback, which may play the same effect name. As this effect is not
    // listed yet, that call cannot be handed the object still being put away.
    e->Release();
    idle.emplace_back(e);
}

std::vector<const EffectPrefabData*> EffectManager::PuzzlePreloadRows(int catID) const {
    // -1 is treated as cat 1. Of the "SkillCutin_Cat_" effects only the one for this cat is kept;
    // for 3 that is "SkillCutin_Cat_3". Effects with other names are all kept. The pointers
    // returned refer into EffectPrefabs and hold only while that vector is unchanged.
    if (catID == -1) catID = 1;
    const std::string partner = "SkillCutin_Cat_" + std::to_string(catID);
    std::vector<const EffectPrefabData*> rows;
    for (auto& row : EffectPrefabs) {
        if (!row.Prefab) continue;
        std::string member = NameText(row.Name);
        if (member.find("SkillCutin_Cat_") != std::string::npos && member != partner) continue;
        rows.push_back(&row);
    }
    return rows;
}

// The rows are taken by value because the routine outlives the call that starts it; a reference
// could dangle after the first wait.
engine::Routine EffectManager::LoadRows(std::vector<EffectPrefabData> rows, bool puzzle) {
    AssetLoader::Type type = puzzle ? AssetLoader::Type::PuzzleResources : AssetLoader::Type::MapResources;
    for (auto& row : rows) {
        if (!UseAssetBundle()) co_return;
        std::string name = row.PrefabName();
        const std::string resName = "effect/" + name;
        // The frame after a load spreads the reading over frames; a template at hand
        // costs nothing, so it gets no frame (after a puzzle that is every template).
        const bool atHand = TemplateAtHand(type, resName, name);
        // atHand has to be read before this call, since the load itself can put the template at
        // hand and the pause would then be skipped.
        AssetLoader::Instance()->GetImmediateSec<engine::Prefab>(type, resName, name, EFFECT_FOLDER, true);
        if (!atHand) co_await engine::NextFrame{};
    }
}

engine::Routine EffectManager::PrepareCache_LoadFromAB_Map() {
    std::vector<EffectPrefabData> rows;
    for (auto& row : EffectPrefabs)
        if (row.Prefab) rows.push_back(row);
    return LoadRows(std::move(rows), false);
}

engine::Routine EffectManager::PrepareCache_LoadFromAB_Puzzle(int catID) {
    std::vector<EffectPrefabData> rows;
    // Copies the rows, as pointers into EffectPrefabs might not stay valid while LoadRows waits
    // between frames.
    for (const EffectPrefabData* row : PuzzlePreloadRows(catID)) rows.push_back(*row);
    return LoadRows(std::move(rows), true);
}

// Works in stages: a line flies from the bomb to each piece, hit effects appear where the lines
// end, and after a wait the piece effects are stopped and onOver runs. The Refs held across the
// waits let objects destroyed meanwhile be skipped.
engine::Routine EffectManager::PlayColorBombLineEffect(engine::Vector3 colorBombPos, DeletePieces deletePieces,
                                                       PieceColor color, PieceType pt, NoParameterDel onOver) {
    std::vector<LineEffect> lines;
    for (auto& [piecePos, withPiece] : deletePieces) {
        EffectBase* line = PlayAndGet(Name::ColorBombLine, colorBombPos, nullptr);
        if (!line) continue;
        engine::Vector3 dir = colorBombPos - piecePos;
        // Turns the line's X axis from the piece back towards the bomb: with the bomb at (2,0,0)
        // and the piece at the origin it needs no turn. A piece at the bomb's own position is left
        // unrotated, as a zero vector cannot be normalized.
        if (glm::length(dir) > 1e-6f)
            line->transform()->SetRotation(glm::rotation(engine::Vector3(1, 0, 0), glm::normalize(dir)));
        lines.push_back({line->transform(), colorBombPos, piecePos});
    }
    PlayAndGet(Name::ColorBomb_Effect1, colorBombPos, nullptr);
    std::vector<engine::Ref<EffectBase>> pieceEffects;
    for (auto& [piecePos, withPiece] : deletePieces) {
        if (!withPiece) continue;
        EffectBase* e = PlayAndGet(Name::ColorBombPieceEffect, piecePos, nullptr);
        if (!e) continue;
        // An effect of another class has no piece type to set and plays as its template is.
        if (auto* cb = dynamic_cast<ColorBombPieceEffect*>(e)) cb->SetPieceType(color, pt);
        pieceEffects.emplace_back(e);
    }
    float elapsed = 0;
    while (elapsed < COLOR_BOMB_LINE_TIME) {
        elapsed += engine::Time::deltaTime();
        // The clamp puts the last step exactly on the piece: for a line time of 0.5, an elapsed
        // 0.52 gives t = 1, not an overshoot.
        float t = engine::math::Clamp01(elapsed / COLOR_BOMB_LINE_TIME);
        for (auto& l : lines)
            if (engine::Transform* tr = l.Effect.get()) tr->SetPosition(glm::mix(l.StartWorldPos, l.EndWorldPos, t));
        co_await engine::NextFrame{};
    }
    for (auto& l : lines) PlayAndGet(Name::ColorBomb_Effect2, l.EndWorldPos, nullptr);
    co_await engine::WaitForSeconds(COLOR_BOMB_END_WAIT);
    for (auto& e : pieceEffects)
        if (EffectBase* p = e.get()) p->StopImmediately();
    if (onOver) onOver();
}

void EffectManager::PlayPieceFallingEffect(engine::GameObject* piece, engine::Vector3 start, engine::Vector3 end,
                                           float time) {
    engine::GameObject* copy = Helper::CopyPiece(piece, Parent(), start);
    if (!copy) return;
    engine::Vector3 s = copy->transform()->localScale();
    // Only the width is capped; the height is kept.
    if (s.x > WARP_MAX_SCALE_X) copy->transform()->SetLocalScale({WARP_MAX_SCALE_X, s.y, 1});
    StartCoroutine(PieceFalling(copy, start, end, time));
}

engine::Routine EffectManager::PieceFalling(engine::Ref<engine::GameObject> copy, engine::Vector3 start,
                                            engine::Vector3 end, float time) {
    float elapsed = 0;
    // The position is set before time is added, so the first frame shows the start. With a time of
    // 1 and frames of 0.25 the copy is drawn at 0, 0.25, 0.5 and 0.75 of the way, then destroyed.
    // A time of 0 skips the loop, so there is no division by zero.
    while (elapsed < time) {
        if (!copy) co_return;
        copy->transform()->SetPosition(glm::mix(start, end, elapsed / time));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (copy) Destroy(copy.get());
}

void EffectManager::ClearAll() {
    // Reaches idle effects only; those in play are not in the cache. With Instance cleared below,
    // they find no pool when their life ends and stay as they are.
    for (auto& [name, idle] : cache)
        for (auto& e : idle)
            if (EffectBase* p = e.get()) Destroy(p->gameObject());
    cache.clear();
    Instance.Reset();
}
