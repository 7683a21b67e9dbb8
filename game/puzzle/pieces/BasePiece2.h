#pragma once
// Everything that stands in a board cell: a scene object made from a template with a
// component of this family. The piece pool creates, places, removes and reuses pieces;
// the cell routes hits to them; the turn states ask them what they are and tell them
// what happened.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/util/LayerData.h"
#include "game/puzzle/PieceColor.h"
#include "game/puzzle/PieceType.h"
#include "game/puzzle/pieces/DamgeSource.h"
#include "game/puzzle/turn/PieceAni.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
class Sprite;
}  // namespace engine
class PieceData;
class PiecePool;
class PuzzlePanel;
class PieceAniControl;

class BasePiece2 : public engine::Behaviour {
public:
    enum class State : int { Normal = 0, Falling = 1, Deleting = 2, CannotDeleting = 3 };

    engine::Vector2 Index{0};
    std::shared_ptr<::PieceData> pieceData;
    engine::Ref<::PuzzlePanel> puzzlePanel;
    int Hp = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    std::map<int, LayerData> spriteDefaultLayer;
    DamgeSource canDamgeSource = DamgeSource::None;
    NoParameterDel EventOnDelete;
    engine::Ref<PieceAniControl> aniController;
    State NowState = State::Normal;

    // --- virtual operations -------------------------------------------------------------
    virtual bool Equals(const BasePiece2* o) const;
    virtual bool IsReplaceable() const { return false; }
    virtual bool IsCanFall() const { return false; }
    virtual bool IsCanMatch() const { return false; }
    virtual bool IsSecondPiece() const { return false; }
    virtual bool IsCanThrough() const { return false; }
    virtual bool IsBlockSkill() const { return false; }
    virtual void Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel);
    virtual void PlayAni(PieceAni ani, NoParameterDel onAniEnd);
    virtual bool IsCanMatchWith(const BasePiece2* /*other*/) const { return false; }
    virtual void SetIndex(engine::Vector2 index);
    virtual void SetPieceState(State s) { NowState = s; }
    virtual bool IsCanDamage(DamgeSource ds) const;
    virtual void ChangeLayer(const LayerData& data);
    virtual void BackToDefaultLayer();
    virtual void OnCreateEvent();
    virtual void OnDamgeEvent();
    virtual void OnDeleteEvent(bool isPlayDeleteEffect);
    virtual void OnStartFallEvent() {}
    virtual void OnEndFallEvent() {}
    virtual void OnEnterWaitingInputStateEvent() {}
    virtual void OnExchangeEvent(BasePiece2* /*otherPiece*/) {}
    virtual void OnNextPieceMatching() {}
    virtual void OnNextPieceDelete() {}

    // --- plain members ----------------------------------------------------------------------
    ::PieceType PieceType() const;
    const std::shared_ptr<::PieceData>& PieceData() const { return pieceData; }
    PiecePool* piecePool() const;
    DamgeSource CanDamgeSource() const { return canDamgeSource; }
    engine::Vector3 WorldPos() const;
    void SetAlpha(float a);
    void Hide(bool isChangeActive);
    void Show();
    // The class name, " <", x, ",", y, "> " (the name the piece object takes); the kinds
    // with more to tell add it after.
    std::string PieceText() const;
    std::string ToString() const override { return PieceText(); }
    // The class name the texts use.
    virtual const char* ClassName() const { return "BasePiece2"; }

    // The picture of the child "sprite" (kept when the path has no sprite).
    void SetMainSprite(const std::string& path);
    engine::SpriteRenderer* MainSpriteRenderer();

protected:
    static std::string IndexText(engine::Vector2 index);
    // Appends PieceText to `out`.
    virtual void AppendPieceText(std::string& out) const;
    // The object takes PieceText as its name when the debug setting asks for names. Written
    // over the old name in place: pieces are renamed at every placing and colour change.
    void RenameObject();
    // A hit on this piece's own cell (gimmicks react to their neighbours this way).
    void HitOwnCell(DamgeSource ds);
    // The number shown by the child "num" (apples, cans).
    void SetNumber(int value);
    engine::Ref<engine::SpriteRenderer> mainSprite_;
};
