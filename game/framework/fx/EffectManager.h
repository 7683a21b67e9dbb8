#pragma once
// The per-scene effect pool of the island and the puzzle: effects are made on demand from
// the template configured for their name, played at a world position for their life time
// and then parked, inactive, for the next request of the same name (oldest first).
#include "engine/assets/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/fx/EffectBase.h"
#include "game/framework/fx/EffectName.h"
#include "game/framework/fx/EffectPrefabData.h"
#include "game/puzzle/PieceColor.h"
#include "game/puzzle/PieceType.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class EffectManager : public engine::Behaviour {
public:
    using Name = EffectManagerName;

    // One moving effect of a sequence.
    struct LineEffect {
        engine::Ref<engine::Transform> Effect;
        engine::Vector3 StartWorldPos{0};
        engine::Vector3 EndWorldPos{0};
    };
    // Piece world positions in the order the bomb found them; true: the piece also gets
    // a piece effect.
    using DeletePieces = std::vector<std::pair<engine::Vector3, bool>>;

    // Where the built-in effect templates live; each carries its life and callback times.
    static constexpr const char* EFFECT_FOLDER = "effect";
    static constexpr float COLOR_BOMB_LINE_TIME = 0.25f;
    static constexpr float COLOR_BOMB_END_WAIT = 0.5f;
    static constexpr float WARP_MAX_SCALE_X = 0.774f;

    std::vector<EffectPrefabData> EffectPrefabs;
    static inline engine::Ref<EffectManager> Instance;
    engine::Ref<engine::Transform> effectPanel;
    std::map<Name, std::vector<engine::Ref<EffectBase>>> cache;

    // Becomes the pool of the scene; the effect parent is "EffectPanel" in the puzzle and
    // this object elsewhere. Without configured rows the built-in templates are used.
    void Init();
    EffectBase* PlayAndGet(Name name, engine::Vector3 worldPos, EffectBase::Callback onEnd = nullptr);
    template <class T>
    T* PlayAndGet(Name name, engine::Vector3 worldPos, EffectBase::Callback onEnd = nullptr) {
        return dynamic_cast<T*>(PlayAndGet(name, worldPos, std::move(onEnd)));
    }
    void Play(Name name, engine::Vector3 worldPos, EffectBase::Callback onEnd = nullptr) {
        PlayAndGet(name, worldPos, std::move(onEnd));
    }
    // count new effects, inactive, appended to the name's idle list.
    void PrepareCacheObject(Name name, int count);
    engine::Routine PrepareCache_LoadFromAB_Map();
    engine::Routine PrepareCache_LoadFromAB_Puzzle(int catID);
    // The rows the puzzle pre-loads for a partner cat: every row with a template, but of
    // the cut-ins only that cat's (-1 counts as cat 1; a cat without a cut-in gets none).
    std::vector<const EffectPrefabData*> PuzzlePreloadRows(int catID) const;
    void EnterToCache(EffectBase* e);
    engine::Routine PlayColorBombLineEffect(engine::Vector3 colorBombPos, DeletePieces deletePieces, PieceColor color,
                                            PieceType pt, NoParameterDel onOver);
    void PlayPieceFallingEffect(engine::GameObject* piece, engine::Vector3 start, engine::Vector3 end, float time);
    void ClearAll();

    // The rows made from the built-in templates under "effect/".
    static std::vector<EffectPrefabData> LoadDefaultPrefabs();
    static std::string NameText(Name name);
    // Idle effects of a name (live ones only).
    int IdleCount(Name name) const;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("EffectPrefabs", EffectPrefabs);
        v("effectPanel", effectPanel);
    }

    void OnDestroy() override;

private:
    EffectBase* CreateEffectObject(Name name);
    const EffectPrefabData* FindRow(Name name) const;
    engine::Transform* Parent();
    engine::Routine PieceFalling(engine::Ref<engine::GameObject> copy, engine::Vector3 start, engine::Vector3 end,
                                 float time);
    engine::Routine LoadRows(std::vector<EffectPrefabData> rows, bool puzzle);
};
