/*
 * Runs a score can from its random draw to its break. Init loads the points per Hp, OnCreateEvent
 * draws a can and writes its Hp and points into the piece data, and OnDeleteEvent pays out what
 * was written there. Damage hides the can's picture behind a burst effect, which brings the
 * picture back when it ends.
 */
#include "game/puzzle/pieces/AddScorePiece.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/store/DataManager.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/GimmickFx.h"
#include "game/puzzle/pieces/PieceDamageRule.h"
#include "game/puzzle/stage/AddScorePieceData.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle_view/effects/ScoreUpBonus.h"

LUMORA_REGISTER(AddScorePiece);

int AddScorePiece::PointsFor(int hp) {
    // The existence check comes before Instance(), and without a manager or config the result is
    // 0.
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    const Config* c = dm ? dm->Config() : nullptr;
    if (!c) return 0;
    return hp == 2 ? c->PUZZULE_NEKOKAN_POINT_2 : hp == 3 ? c->PUZZULE_NEKOKAN_POINT_3 : hp == 4 ? c->PUZZULE_NEKOKAN_POINT_4 : 0;
}

void AddScorePiece::Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) {
    BasePiece2::Init(index, std::move(data), panel);
    // Replaces the points in the table, so the 50, 75 and 100 it starts with do not outlast Init.
    // This has to happen before OnCreateEvent copies a row.
    for (auto& row : kindAddScore) row[1] = PointsFor(row[0]);
    canDamgeSource = DamgeSource::NextPieceMacthing;
}

bool AddScorePiece::IsCanDamage(DamgeSource ds) const { return PieceDamageRule::Accepts(PieceType::AddScore, ds); }

// Piece data of another type, or none, is worth 0.
int AddScorePiece::Points() const {
    const auto* a = dynamic_cast<const AddScorePieceData*>(pieceData.get());
    return a ? a->valueAddScore : 0;
}

void AddScorePiece::ShowCan(bool show) {
    if (engine::SpriteRenderer* can = MainSpriteRenderer()) can->SetEnabled(show);
}

void AddScorePiece::ChangeLayer(const LayerData& data) {
    BasePiece2::ChangeLayer(data);
    GimmickFx::KeepNumberAbove(*this, defaltSortingOrder, pictureSortingOrder_);
}

void AddScorePiece::OnCreateEvent() {
    // Which can comes is drawn each time one is placed.
    numKind = Helper::RandomRange(0, 3);
    // The draw must stay within 0 to 2, the rows of the table. Row 1, for example, gives Hp 3 and
    // the points for 3.
    Hp = kindAddScore[static_cast<size_t>(numKind)][0];
    const int points = kindAddScore[static_cast<size_t>(numKind)][1];
    if (pieceData) pieceData->Hp = Hp;
    if (auto* a = dynamic_cast<AddScorePieceData*>(pieceData.get())) a->valueAddScore = points;
    SetMainSprite("Images/Pieces/Puzzle_AddScoreCan");
    SetNumber(Hp);
    engine::Log::Info("new Piece HP: " + std::to_string(Hp) + ", Score: " + std::to_string(points));
    BasePiece2::OnCreateEvent();
    // The sorting orders are noted after the base event has run, and ChangeLayer later passes them
    // on to keep the number above the picture.
    if (engine::SpriteRenderer* num = GimmickFx::NumberRenderer(*this)) defaltSortingOrder = num->sortingOrder;
    if (engine::SpriteRenderer* pic = MainSpriteRenderer()) pictureSortingOrder_ = pic->sortingOrder;
}

void AddScorePiece::OnDamgeEvent() {
    // A second hit during a burst ends the old one first, so that damageEffect refers to the
    // newest.
    if (EffectBase* old = damageEffect.get()) old->StopImmediately();
    EffectBase* e = PuzzleFx::Play(EffectManager::Name::ScoreUpBonus_Damage, WorldPos());
    if (e) {
        // The burst rides on the can while it plays, and goes back to the pool's panel after.
        e->transform()->SetParent(transform(), true);
        ShowCan(false);
        // The effect can end after the can is gone, so the hook holds references and checks them,
        // not a bare this.
        engine::Ref<AddScorePiece> self(this);
        engine::Ref<EffectBase> effect(e);
        e->onDestory = [self, effect] {
            // Clearing the hook destroys this closure: keep what it holds first.
            const engine::Ref<AddScorePiece> owner = self;
            EffectBase* fx = effect.get();
            if (!fx) return;
            fx->onDestory = nullptr;
            if (EffectManager* pool = EffectManager::Instance.get())
                fx->transform()->SetParent(pool->effectPanel ? pool->effectPanel.get() : pool->transform(), true);
            if (AddScorePiece* can = owner.get()) {
                // Cleared only if it still refers to this burst, so that a newer one is not
                // forgotten.
                if (can->damageEffect.get() == fx) can->damageEffect = nullptr;
                can->ShowCan(true);
            }
        };
        damageEffect = e;
    }
    BasePiece2::OnDamgeEvent();
    // Written after the base event, so the number shows the Hp as that event leaves it.
    SetNumber(Hp);
}

void AddScorePiece::OnDeleteEvent(bool isPlayDeleteEffect) {
    // The count never goes below zero here, even if a can was not counted when it came in.
    if (ValueNowAppear > 0) --ValueNowAppear;
    // A missing effect, or one of another type, casts to null and is skipped. Effect and sound do
    // not depend on isPlayDeleteEffect.
    if (auto* bonus = dynamic_cast<ScoreUpBonus*>(PuzzleFx::Play(EffectManager::Name::ScoreUpBonus_Break, WorldPos())))
        bonus->SetValue(Points());
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::SE_013);
    // The burst is a child of the can, so it is stopped before the base event deals with the
    // piece.
    if (EffectBase* e = damageEffect.get()) e->StopImmediately();
    damageEffect = nullptr;
    BasePiece2::OnDeleteEvent(isPlayDeleteEffect);
}

// While a can stands on the board, the count towards the next one restarts at every rest.
void AddScorePiece::OnEnterWaitingInputStateEvent() {
    if (PiecePool* pool = piecePool()) pool->ResetLateAppearCounterLoop();
}
