#pragma once
// A coloured piece: swaps, falls and matches with pieces of its colour.
#include "game/puzzle/pieces/BasePiece2.h"

class NormalPiece2 : public BasePiece2 {
public:
    bool IsReplaceable() const override { return true; }
    bool IsCanFall() const override { return true; }
    bool IsCanMatch() const override { return true; }
    bool IsCanMatchWith(const BasePiece2* other) const override;
    void Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) override;
    void SetIndex(engine::Vector2 index) override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    void OnStartFallEvent() override;
    void OnEndFallEvent() override;
    const char* ClassName() const override { return "NormalPiece2"; }

    ::PieceColor PieceColor() const;
    engine::SpriteRenderer* PieceSpriteRenderer() { return MainSpriteRenderer(); }
    virtual void SetPieceColor(::PieceColor color);
    // The picture of this kind in a colour.
    virtual std::string SpritePath(::PieceColor color) const;

protected:
    // The base text, then "color : " and the colour's name.
    void AppendPieceText(std::string& out) const override;
};
