#pragma once
// A rock: broken by matches next to it, blasts and skills, one hit per Hp. A treasure rock
// leaves an apple in its cell.
#include "game/puzzle/pieces/BasePiece2.h"

class RockPiece : public BasePiece2 {
public:
    void Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) override;
    bool IsCanDamage(DamgeSource ds) const override;
    void OnCreateEvent() override;
    void OnDamgeEvent() override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    void OnNextPieceMatching() override { HitOwnCell(DamgeSource::NextPieceMacthing); }
    bool IsHadTreasureBox() const;
    void UpdateSpriteByHp();
    const char* ClassName() const override { return "RockPiece"; }
    // The moves of the apple a broken treasure rock leaves.
    static constexpr int kTreasureAppleMoves = 5;
};
