#pragma once
// A flower bed: broken by matches next to it, blasts and skills, one flower per hit.
#include "game/puzzle/pieces/BasePiece2.h"

class ParterrePiece : public BasePiece2 {
public:
    void Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) override;
    bool IsCanDamage(DamgeSource ds) const override;
    void OnCreateEvent() override;
    void OnDamgeEvent() override;
    void OnNextPieceMatching() override { HitOwnCell(DamgeSource::NextPieceMacthing); }
    void UpdateSpriteByHp();
    const char* ClassName() const override { return "ParterrePiece"; }
};
