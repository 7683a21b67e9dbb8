#pragma once
// A score can: falls and swaps like a piece; matches next to it, blasts and skills open it for points.
#include "game/puzzle/pieces/BasePiece2.h"

class AddScorePiece : public BasePiece2 {
public:
    bool IsReplaceable() const override { return true; }
    bool IsCanFall() const override { return true; }
    void Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) override;
    bool IsCanDamage(DamgeSource ds) const override;
    void OnCreateEvent() override;
    void OnDamgeEvent() override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    void OnNextPieceMatching() override { HitOwnCell(DamgeSource::NextPieceMacthing); }
    // Add-score pieces now on the board.
    static inline int ValueNowAppear = 0;
    // The server's points for a can of 2, 3 and 4 Hp (a default set without settings).
    static int PointsFor(int hp);
    const char* ClassName() const override { return "AddScorePiece"; }
};
