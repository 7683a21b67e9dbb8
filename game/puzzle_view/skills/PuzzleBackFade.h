#pragma once
// The dark veil a skill or the scoop draws over the board: above the pieces' own layer,
// below the top layer the chosen pieces are lifted to. One per puzzle scene, made on first
// use and hidden until asked for.
namespace engine {
class GameObject;
}

class PuzzleBackFade {
public:
    static constexpr float Alpha = 0.6f;
    static constexpr int SortingOrder = 30000;  // over every piece of the "Piece" layer

    static engine::GameObject* Get();
};
