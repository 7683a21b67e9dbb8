#pragma once
// Ground over a statue's cells, cleared by the matches on its cell.
#include "game/puzzle/pieces/SecondPieceBase.h"

class GroundPiece : public SecondPieceBase {
public:
    bool IsCanDamage(DamgeSource ds) const override;
    void OnCreateEvent() override;
    void OnDamgeEvent() override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    const char* ClassName() const override { return "GroundPiece"; }
    void UpdateSpriteByHp(int hp);
    void PlayDamgeEffect(int hp);
};
