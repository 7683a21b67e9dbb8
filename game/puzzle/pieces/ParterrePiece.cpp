#include "game/puzzle/pieces/ParterrePiece.h"

#include "game/framework/fx/EffectManager.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle/pieces/PieceDamageRule.h"

#include <algorithm>

LUMORA_REGISTER(ParterrePiece);

void ParterrePiece::Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) {
    BasePiece2::Init(index, std::move(data), panel);
    canDamgeSource = DamgeSource::NextPieceMacthing;
}

bool ParterrePiece::IsCanDamage(DamgeSource ds) const { return PieceDamageRule::Accepts(PieceType::Parterre, ds); }

void ParterrePiece::UpdateSpriteByHp() {
    SetMainSprite("Images/Pieces/Puzzle_Parterre_Hp" + std::to_string(std::clamp(Hp, 1, 3)));
}

void ParterrePiece::OnCreateEvent() {
    UpdateSpriteByHp();
    BasePiece2::OnCreateEvent();
}

void ParterrePiece::OnDamgeEvent() {
    PuzzleFx::Play(EffectManager::Name::ParterreDamage, WorldPos());
    BasePiece2::OnDamgeEvent();
    UpdateSpriteByHp();
}
