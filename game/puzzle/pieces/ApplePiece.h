#pragma once
// An apple: falls and swaps like a piece, and gives extra moves when a deletion next to it breaks it.
#include "game/puzzle/pieces/BasePiece2.h"

class ApplePiece : public BasePiece2 {
public:
    bool IsReplaceable() const override { return true; }
    bool IsCanFall() const override { return true; }
    void Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) override;
    bool IsCanDamage(DamgeSource ds) const override;
    void OnCreateEvent() override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    void OnNextPieceDelete() override { HitOwnCell(DamgeSource::NextPieceDelete); }
    void OnStartFallEvent() override;
    void OnEndFallEvent() override;
    int AddMoveCount() const;
    const char* ClassName() const override { return "ApplePiece"; }
};
