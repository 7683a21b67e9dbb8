#pragma once
// An apple: falls and swaps like a piece, and gives extra moves when a deletion next to it,
// a blast or a skill breaks it.
#include "game/puzzle/pieces/BasePiece2.h"

class ApplePiece : public BasePiece2 {
public:
    bool IsReplaceable() const override { return true; }
    bool IsCanFall() const override { return true; }
    void Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) override;
    bool IsCanDamage(DamgeSource ds) const override;
    void ChangeLayer(const LayerData& data) override;
    void OnCreateEvent() override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    void OnNextPieceDelete() override { HitOwnCell(DamgeSource::NextPieceDelete); }
    void OnStartFallEvent() override;
    void OnEndFallEvent() override;
    int AddMoveCount() const;
    // The moves go onto the limit at once.
    void UseApple();
    const char* ClassName() const override { return "ApplePiece"; }

    int defaltSortingOrder = 0;

private:
    int pictureSortingOrder_ = 0;
};
