#pragma once
// Pieces that come onto the board after a number of deletions: the second and third keys,
// and (again and again) the heart piece and the add-score can. The records are collected
// when the board is built; each deletion may queue one, and the next spawn at a born point
// takes the queued record in place of a normal piece.
#include "game/puzzle/stage/PieceDataType.h"

#include <deque>
#include <memory>
#include <vector>

class AppearPieceData;
class BornPointGrid;
class PieceData;
class PuzzleStageData;

class LateAppearCounter {
public:
    // Resets the keys and cans counted on the board: a new board starts with none.
    LateAppearCounter(std::vector<BornPointGrid*> bornPoints, bool isCatPuzzle);

    int deletePieceCount = 0;
    int deletePieceCount_Loop = 0;
    std::vector<BornPointGrid*> bornPointGrids;
    std::vector<std::shared_ptr<AppearPieceData>> appearPieceDatas;
    std::deque<std::shared_ptr<AppearPieceData>> AppearNow;

    // Appends the stage's late records to the waiting list, in the stage map's order.
    void GetLateAppearPieceData(const PuzzleStageData& stageData);
    void Add(std::shared_ptr<AppearPieceData> record);
    static bool IsLateAppearPiece(const PieceData* pd);
    // The codes whose records may come in later.
    static bool IsAppearCode(PieceDataType code);
    // One destroyed main piece.
    void DeleteOnePiece();
    // The record a born point spawns: the first queued one, else the given one.
    std::shared_ptr<PieceData> CheckKey(std::shared_ptr<PieceData> pd);
    void ResetCountLoop();
    bool IsCounting() const;

private:
    void CheckCount();
    void CheckCount_Loop();
    static bool IsCanAppear(const AppearPieceData& record);
    // A looping record comes in again and again: each piece gets a record of its own.
    static std::shared_ptr<AppearPieceData> Copy(const std::shared_ptr<AppearPieceData>& record);
    bool isCatPuzzle_ = false;
};
