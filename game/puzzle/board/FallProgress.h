#pragma once
// One piece's current fall step: from one cell to another, moved by its group.
#include "engine/math/Math.h"

class BasePiece2;
class PiecePool;
class PuzzlePanel;

class FallProgress {
public:
    FallProgress(BasePiece2* piece, PiecePool* pool, PuzzlePanel* panel);

    BasePiece2* Piece = nullptr;
    engine::Vector2 StartIndex{0}, EndIndex{0};
    engine::Vector3 StartWorldPos{0}, EndWorldPos{0};
    PiecePool* piecePool = nullptr;
    engine::Vector3 fallDir{0};
    PuzzlePanel* puzzlePanel = nullptr;

    void StartFall(engine::Vector2 start, engine::Vector2 end, engine::Vector3 startWorld, engine::Vector3 endWorld);
    void FallUpdate(float percentage);
    // Starts the next step when the piece can fall on from where it is.
    bool TryContinueFall();
    void OnFallOver();

private:
    void CheckJump();
};
