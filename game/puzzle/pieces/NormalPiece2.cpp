/*
 * Keeps the colour of a piece in its PieceData and draws the piece from it. SetPieceColor writes
 * the data and then asks the virtual SpritePath for the picture, so a subclass such as a bomb
 * changes its look by overriding that one method. Matching compares the colours in the two data
 * records, and the fall events drive the animation controller that Init finds.
 */
#include "game/puzzle/pieces/NormalPiece2.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle_view/effects/PieceAniControl.h"
#include "game/puzzle_view/effects/PieceDeleteEffect.h"

LUMORA_REGISTER(NormalPiece2);

::PieceColor NormalPiece2::PieceColor() const { return pieceData ? pieceData->Color : ::PieceColor::None; }

// Both sides have to be matchable, and an equal Index is refused, so a piece never matches itself.
bool NormalPiece2::IsCanMatchWith(const BasePiece2* other) const {
    // Only normal pieces and the bombs made from them answer IsCanMatch; the finders ask
    // this thousands of times a search, so the kind is not cast for.
    if (!other || !IsCanMatch() || !other->IsCanMatch() || other->Index == Index) return false;
    const ::PieceData* mine = pieceData.get();
    const ::PieceData* theirs = other->pieceData.get();
    // Missing data on either side means no match.
    return mine && theirs && mine->Color == theirs->Color;
}

void NormalPiece2::Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) {
    BasePiece2::Init(index, std::move(data), panel);
    // The colour stays the same here; the call is for the picture and the object name. It has to
    // follow the base Init, since the colour is read from pieceData.
    SetPieceColor(PieceColor());
    if (!aniController) aniController = gameObject()->GetComponentInChildren<PieceAniControl>(true);
    if (PieceAniControl* a = aniController.get()) a->Init();
    canDamgeSource = DamgeSource::Normal;
}

std::string NormalPiece2::SpritePath(::PieceColor color) const { return PuzzleBaseSetting::KomaSpritePath(color); }

void NormalPiece2::SetPieceColor(::PieceColor color) {
    // Without data the picture still changes, but PieceColor goes on answering None.
    if (pieceData) pieceData->Color = color;
    SetMainSprite(SpritePath(color));
    RenameObject();
}

void NormalPiece2::SetIndex(engine::Vector2 index) { BasePiece2::SetIndex(index); }

void NormalPiece2::OnDeleteEvent(bool isPlayDeleteEffect) {
    // The flag governs only the effect; the base deletion runs either way.
    if (isPlayDeleteEffect) {
        engine::SpriteRenderer* sr = PieceSpriteRenderer();
        // The effect is given the piece's current picture, or null when there is no renderer, so
        // it shows the colour being removed.
        if (EffectBase* e = PuzzleFx::Play(EffectManager::Name::NormalPieceDelete, WorldPos()))
            PieceDeleteEffect::SetSprite(e, sr ? sr->sprite : nullptr);
    }
    BasePiece2::OnDeleteEvent(isPlayDeleteEffect);
}

void NormalPiece2::OnStartFallEvent() {
    if (aniController) PlayAni(PieceAni::Fall, nullptr);
}

void NormalPiece2::OnEndFallEvent() {
    if (aniController) PlayAni(PieceAni::TouchDown, nullptr);
}

void NormalPiece2::AppendPieceText(std::string& out) const {
    BasePiece2::AppendPieceText(out);
    out += "color : ";
    out += PieceColorName(PieceColor());
}
