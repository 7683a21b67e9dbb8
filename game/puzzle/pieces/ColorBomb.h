#pragma once
// The colour bomb: swapped with a coloured piece it takes that colour and clears every
// piece of it; swapped with a cross or wrapping bomb it turns that colour into such bombs,
// which go off at once; with another colour bomb it clears the board in widening rings.
// It matches nothing, and blasts and skills do not set it off.
#include "engine/core/Routine.h"
#include "game/puzzle/pieces/BombPieceBase.h"

#include <vector>

class ColorBomb : public BombPieceBase {
public:
    // The partner's kind in a combination; Normal when there is none.
    ::PieceType otherPieceType = ::PieceType::Normal;
    engine::Vector2 otherPieceIndex{0};

    bool IsCanMatch() const override { return false; }
    bool IsCanDamage(DamgeSource ds) const override;
    std::string SpritePath(::PieceColor color) const override;
    const char* ClassName() const override { return "ColorBomb"; }
    void Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) override;
    void OnCreateEvent() override;
    void OnExchangeEvent(BasePiece2* otherPiece) override;
    void CheckBombSynthesize(BasePiece2* otherPiece) override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;

    // The pieces a blast of that colour reaches, in board order: plain pieces and
    // non-colour bombs of the colour.
    std::vector<BasePiece2*> FindAllSameColorPiece(::PieceColor pc) const;
    // Puts a bomb of that kind in the cell and sets it off at once (a bomb there already
    // goes off as it is).
    void DeleteAndChangeToBomb(engine::Vector2 index, ::PieceType bomb);
    bool IsHadAnyPiece(engine::Vector2 index) const;
    bool IsCanDelete(const BasePiece2* piece) const;

private:
    engine::Routine GoOff(int life, bool isPlayDeleteEffect);
    engine::Routine ColorXColorDeleteProgress(int life);
    static engine::Routine LineTimeWithoutEffect(std::shared_ptr<bool> done);
    void DeletePieces(const std::vector<engine::Vector2>& targets);
};
