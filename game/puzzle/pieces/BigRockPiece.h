#pragma once
// The big rock: its first point falls only to blasts and skills, then a match next to it breaks it.
#include "game/puzzle/pieces/BasePiece2.h"

class BigRockPiece : public BasePiece2 {
public:
    void Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) override;
    bool IsCanDamage(DamgeSource ds) const override;
    bool IsBlockSkill() const override { return Hp == 2; }
    void OnCreateEvent() override;
    void OnDamgeEvent() override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    void OnNextPieceMatching() override;
    void UpdateSpriteByHp();
    const char* ClassName() const override { return "BigRockPiece"; }
};
