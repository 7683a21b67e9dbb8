#pragma once
// A chart under a piece: cleared by the matches and blasts on its cell, one hit per Hp.
// The charts of level 2 wait until every level-1 chart is gone, those of level 3 until
// every level-2 chart is gone; then all of that level come in at once.
#include "engine/core/Routine.h"
#include "game/puzzle/pieces/SecondPieceBase.h"

class ChartPiece : public SecondPieceBase {
public:
    void Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) override;
    bool IsCanDamage(DamgeSource ds) const override;
    void OnCreateEvent() override;
    void OnDamgeEvent() override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    const char* ClassName() const override { return "ChartPiece"; }
    int ChartLevel() const;
    void UpdateSpriteByHp(int hp);
    static std::string SpritePath(int level, int hp);
    void PlayDamgeEffect();
    // Brings in the next level once no chart of this level is left.
    void ChartAppearCheck();
    bool IsHadChartInBoard(int chartLevel) const;
    bool IsHadWaitingChart(int chartLevel) const;

    // The reveal of the waiting charts of a level: the board pauses, the chart-in effects
    // play, the charts are laid on their cells and the board falls again. Run on the board.
    static engine::Routine ChartChangeEffect(engine::Ref<::PuzzlePanel> panel, int chartLevel);
};
