#pragma once
// A bomb is born: the pieces of its match slide in straight lines into the bomb's cell and
// arrive together when this effect's life ends.
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/framework/fx/EffectBase.h"

#include <vector>

class BasePiece2;
class PieceEffect;

class BombGenerateEffect : public EffectBase {
public:
    std::vector<engine::Ref<PieceEffect>> effectObjs;
    engine::Vector3 centerPos{0};

    // centerPos: the match's start piece; the pieces are the match's pieces to delete.
    void StartGenerateEffect(engine::Vector3 centerPos, const std::vector<BasePiece2*>& deletePieces);
    void Release() override;
    void Update() override;
};
