#pragma once
// A blue apple: falls and swaps like a piece; only a deletion next to it breaks it.
#include "game/puzzle/pieces/BasePiece2.h"

class AppleBluePiece : public BasePiece2 {
public:
    bool IsReplaceable() const override { return true; }
    bool IsCanFall() const override { return true; }
    void Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) override;
    void OnCreateEvent() override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    // The value only picks the picture: a blue apple gives the skill point of any deletion.
    void UseApple() {}
    void SetPercSprite(int index);
    void OnNextPieceDelete() override { HitOwnCell(DamgeSource::NextPieceDelete); }
    void OnStartFallEvent() override;
    void OnEndFallEvent() override;
    const char* ClassName() const override { return "AppleBluePiece"; }
};
