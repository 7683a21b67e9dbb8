#include "game/puzzle/pieces/AddScorePiece.h"

#include "game/data/store/DataManager.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/pieces/PieceDamageRule.h"
#include "game/puzzle/stage/AddScorePieceData.h"

LUMORA_REGISTER(AddScorePiece);

int AddScorePiece::PointsFor(int hp) {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    const Config* c = dm ? dm->Config() : nullptr;
    if (c) return hp == 2 ? c->PUZZULE_NEKOKAN_POINT_2 : hp == 3 ? c->PUZZULE_NEKOKAN_POINT_3 : c->PUZZULE_NEKOKAN_POINT_4;
    return hp == 2 ? 50 : hp == 3 ? 75 : 100;
}

void AddScorePiece::Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) {
    BasePiece2::Init(index, std::move(data), panel);
    canDamgeSource = DamgeSource::NextPieceMacthing;
    // One of the three cans, by Hp: a harder can is worth more.
    Hp = Helper::RandomRange(2, 5);
    if (auto* a = dynamic_cast<AddScorePieceData*>(pieceData.get())) a->valueAddScore = PointsFor(Hp);
}

bool AddScorePiece::IsCanDamage(DamgeSource ds) const { return PieceDamageRule::Accepts(PieceType::AddScore, ds); }

void AddScorePiece::OnCreateEvent() {
    ++ValueNowAppear;
    SetMainSprite("Images/Pieces/Puzzle_AddScoreCan");
    SetNumber(Hp);
    BasePiece2::OnCreateEvent();
}

void AddScorePiece::OnDamgeEvent() {
    PuzzleFx::Play(EffectManager::Name::ScoreUpBonus_Damage, WorldPos());
    BasePiece2::OnDamgeEvent();
    SetNumber(Hp);
}

void AddScorePiece::OnDeleteEvent(bool isPlayDeleteEffect) {
    if (ValueNowAppear > 0) --ValueNowAppear;
    PuzzleFx::Play(EffectManager::Name::ScoreUpBonus_Break, WorldPos());
    BasePiece2::OnDeleteEvent(isPlayDeleteEffect);
}
