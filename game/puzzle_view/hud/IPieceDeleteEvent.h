#pragma once
// Receives every recorded deletion (the ranking-total event counts statues with it).
class PieceData;

class IPieceDeleteEvent {
public:
    virtual ~IPieceDeleteEvent() = default;
    virtual void TestDeleteEvent(const PieceData& pd) = 0;
};
