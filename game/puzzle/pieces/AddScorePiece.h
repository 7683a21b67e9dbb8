#pragma once
// A score can: falls and swaps like a piece; matches next to it, blasts and skills open it
// for points. It comes in one at a time, after a server-set number of deletions, again and
// again (the late-appearing pieces).
#include "game/puzzle/pieces/BasePiece2.h"

#include <array>

class EffectBase;

class AddScorePiece : public BasePiece2 {
public:
    bool IsReplaceable() const override { return true; }
    bool IsCanFall() const override { return true; }
    void Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) override;
    bool IsCanDamage(DamgeSource ds) const override;
    void ChangeLayer(const LayerData& data) override;
    void OnCreateEvent() override;
    void OnDamgeEvent() override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    void OnEnterWaitingInputStateEvent() override;
    void OnNextPieceMatching() override { HitOwnCell(DamgeSource::NextPieceMacthing); }
    const char* ClassName() const override { return "AddScorePiece"; }

    // Add-score pieces queued or on the board.
    static inline int ValueNowAppear = 0;
    // The three cans: their Hp and points (the points from the server settings at Init).
    std::array<std::array<int, 2>, 3> kindAddScore{{{2, 50}, {3, 75}, {4, 100}}};
    int defaltSortingOrder = 0;
    // The row drawn for this can.
    int numKind = 0;
    engine::Ref<EffectBase> damageEffect;
    // The server's points for a can of 2, 3 and 4 Hp; a missing setting pays 0.
    static int PointsFor(int hp);
    int Points() const;

private:
    void ShowCan(bool show);
    int pictureSortingOrder_ = 0;
};
