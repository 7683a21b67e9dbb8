#include "game/puzzle/pieces/ChartPiece.h"

#include "game/framework/fx/EffectManager.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle/stage/ChartPieceData.h"

LUMORA_REGISTER(ChartPiece);

int ChartPiece::ChartLevel() const {
    const auto* c = dynamic_cast<const ChartPieceData*>(pieceData.get());
    return c ? c->ChartLevel : 1;
}

bool ChartPiece::IsCanDamage(DamgeSource ds) const { return CellHasMainPiece() && BasePiece2::IsCanDamage(ds); }

std::string ChartPiece::SpritePath(int level, int hp) {
    if (level == 3) return "Images/Pieces/Puzzle_Block10_03";
    if (level == 2) return "Images/Pieces/Puzzle_Block10_02";
    if (level >= 4) return "Images/Pieces/Puzzle_Block10_04";
    return std::string("Images/Pieces/Puzzle_Block11_0") + (hp == 2 ? "2" : hp == 3 ? "3" : "1");
}

void ChartPiece::UpdateSpriteByHp(int hp) { SetMainSprite(SpritePath(ChartLevel(), hp)); }

void ChartPiece::OnCreateEvent() {
    UpdateSpriteByHp(pieceData ? pieceData->Hp : 1);
    SecondPieceBase::OnCreateEvent();
}

void ChartPiece::OnDamgeEvent() {
    PlayDamgeEffect();
    SecondPieceBase::OnDamgeEvent();
    UpdateSpriteByHp(Hp);
}

void ChartPiece::PlayDamgeEffect() {
    using N = EffectManager::Name;
    const int level = ChartLevel();
    N name = level == 3 ? N::ChartRedRemove : level == 2 ? N::ChartGoldRemove
             : Hp == 3 ? N::Chart_HP3Remove : Hp == 2 ? N::Chart_HP2Remove : N::Chart_HP1Remove;
    PuzzleFx::Play(name, WorldPos());
}
