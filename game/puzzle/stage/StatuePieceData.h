#pragma once
// The record of a revealed statue: its kind and the cell code it was placed with.
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle/stage/PieceDataType.h"

class StatuePieceData : public PieceData {
public:
    StatuePieceData(::PieceType type, PieceDataType code) : PieceData(type), dataType(code) {}
    PieceDataType GetDataType() const { return dataType; }
    PieceDataType dataType;
};
