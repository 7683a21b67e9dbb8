#pragma once
// A heart piece: falls and swaps like a piece, broken by a deletion next to it, blasts and skills.
#include "game/puzzle/pieces/BasePiece2.h"

class HPRecoveryPiece : public BasePiece2 {
public:
    bool IsReplaceable() const override { return true; }
    bool IsCanFall() const override { return true; }
    void Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) override;
    bool IsCanDamage(DamgeSource ds) const override;
    void OnCreateEvent() override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    // The heart only flies to its counter: no play has hit points for it to restore.
    void HPRecovery() {}
    float recoveryPerc = 0.2f;
    void OnNextPieceDelete() override { HitOwnCell(DamgeSource::NextPieceDelete); }
    void OnStartFallEvent() override;
    void OnEndFallEvent() override;
    const char* ClassName() const override { return "HPRecoveryPiece"; }
};
