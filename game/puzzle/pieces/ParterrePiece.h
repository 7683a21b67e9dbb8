#pragma once
// A flower bed: a fixed piece that is never destroyed. Matches next to it, blasts and
// skills wear it down; worn out, it arms, and at the next rest it pauses the board, sends
// flowers to a few plain pieces and turns them into colour-6 pieces, then grows back.
#include "engine/core/Routine.h"
#include "game/framework/util/LayerData.h"
#include "game/puzzle/pieces/BasePiece2.h"

#include <vector>

class OnEnterWaitingInputState;
class ParterrePieceData;

class ParterrePiece : public BasePiece2 {
public:
    std::shared_ptr<ParterrePieceData> ppData;
    LayerData defLayerData;
    // Armed: worn out and waiting for the board to rest.
    bool isWaitingForGenerateFlower = false;

    void Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) override;
    // Asked with a hit it takes while at 1 Hp, the bed arms instead of breaking.
    bool IsCanDamage(DamgeSource ds) const override;
    void OnCreateEvent() override;
    void OnDamgeEvent() override;
    void OnNextPieceMatching() override { HitOwnCell(DamgeSource::NextPieceMacthing); }
    const char* ClassName() const override { return "ParterrePiece"; }

    void UpdateSpriteByHp();
    static std::string SpritePath(int hp);
    void OnEnterWaitingInputState(const ::OnEnterWaitingInputState& e);
    engine::Routine GenerateProgress(NoParameterDel onOver);
    engine::Routine PlayFlyEffect(std::vector<engine::Ref<BasePiece2>> targets);
    std::vector<BasePiece2*> GetRandomNormalPiece(int count) const;
    // Each piece in turn is taken off silently and a colour-6 piece put in its place; the
    // list then holds the new pieces.
    void ChangeToFlowerPiece(std::vector<engine::Ref<BasePiece2>>& list);
    int FlowerCount() const;

private:
    void Arm();
    bool listening_ = false;
};
