#pragma once
// Stands in for the event counter in every play that has none.
#include "game/puzzle_view/hud/IPieceDeleteEvent.h"

class EmptyEventMissionView : public IPieceDeleteEvent {
public:
    void TestDeleteEvent(const PieceData&) override {}
};
