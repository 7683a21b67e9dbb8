#pragma once
// The last bonus's coin bag as the board sees it: made at the first pass that turns moves
// into bombs, shown once, paid a coin by every last-bonus bomb that goes off and hidden
// when the bonus is over. The picture and its flights belong to the puzzle effects; a
// board without them gets a bag that only keeps its place (PuzzlePanel::CoinBagFactory).
#include "engine/core/Routine.h"

class BasePiece2;

class ILastBounsCoinBag {
public:
    virtual ~ILastBounsCoinBag() = default;
    // Brings the bag on screen; the routine ends when it is there.
    virtual engine::Routine ShowCoinBag() = 0;
    virtual void HideCoinBag() = 0;
    // A coin flies from the bomb to the bag.
    virtual void AddCoin(BasePiece2* bomb) = 0;
    // Coins paid so far.
    virtual int CoinCount() const = 0;
};
