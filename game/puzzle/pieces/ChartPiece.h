#pragma once
// A chart under a piece: cleared by the matches and blasts on its cell, one hit per Hp;
// level 2 and 3 charts are revealed later.
#include "game/puzzle/pieces/SecondPieceBase.h"

class ChartPiece : public SecondPieceBase {
public:
    bool IsCanDamage(DamgeSource ds) const override;
    void OnCreateEvent() override;
    void OnDamgeEvent() override;
    const char* ClassName() const override { return "ChartPiece"; }
    int ChartLevel() const;
    void UpdateSpriteByHp(int hp);
    static std::string SpritePath(int level, int hp);
    void PlayDamgeEffect();
};
