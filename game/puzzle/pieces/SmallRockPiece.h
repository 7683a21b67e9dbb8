#pragma once
// A small rock holding its cell's piece: the piece cannot be swapped or fall, and hits
// stop at the rock until it breaks.
#include "game/puzzle/pieces/SecondPieceBase.h"

class SmallRockPiece : public SecondPieceBase {
public:
    bool IsCanProtectPiece() const override { return true; }
    void OnCreateEvent() override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    const char* ClassName() const override { return "SmallRockPiece"; }
};
