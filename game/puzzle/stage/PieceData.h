#pragma once
// The record a piece is made from: its kind, colour and hit points. The kinds with more
// to say have their own subclasses.
#include "game/puzzle/PieceColor.h"
#include "game/puzzle/PieceType.h"

class PieceData {
public:
    PieceData() = default;
    explicit PieceData(::PieceType type) : pieceType(type) {}
    PieceData(::PieceType type, PieceColor color) : pieceType(type), Color(color) {}
    PieceData(::PieceType type, PieceColor color, int hp) : pieceType(type), Color(color), Hp(hp) {}
    virtual ~PieceData() = default;

    ::PieceType PieceType() const { return pieceType; }
    void SetPieceType(::PieceType t) { pieceType = t; }

    ::PieceType pieceType = ::PieceType::Normal;
    PieceColor Color = PieceColor::None;
    int Hp = 1;
};
