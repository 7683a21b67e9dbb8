#pragma once
// The kind of a stage; the server's category number.
enum class PuzzleCategory : int { None = 0, MainPuzzle = 1, CatPuzzle = 2, EventPuzzle = 3, HardModePuzzle = 101 };
