#pragma once
// What a state hands its successor (each kind of hand-over has its own record).
class PuzzleStateParameter {
public:
    virtual ~PuzzleStateParameter() = default;
};
