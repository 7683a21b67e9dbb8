#pragma once
// The hint: the pieces of the best possible move breathe in size until the player moves
// or the board stops waiting.
#include "engine/core/Component.h"

#include <vector>

class BasePiece2;

class HintPulse : public engine::Behaviour {
public:
    static constexpr float Period = 0.9f;
    static constexpr float Amount = 0.12f;

    void StartOn(const std::vector<BasePiece2*>& pieces);
    void StopImmediately();
    bool IsRunning() const { return !pieces_.empty(); }
    const std::vector<BasePiece2*>& Pieces() const { return pieces_; }

    void Update() override;
    void OnDisable() override { StopImmediately(); }

private:
    void Apply(float scale);
    std::vector<BasePiece2*> pieces_;
    float time_ = 0;
};
