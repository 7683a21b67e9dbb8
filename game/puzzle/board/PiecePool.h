#pragma once
// The model of one puzzle board for one play: every cell, the active pieces, a cache of
// removed pieces kept for reuse, the born points, the walls and warps. Every state of
// the turn loop, every piece kind and the finders read and change the board through it.
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/puzzle/board/GridType.h"
#include "game/puzzle/board/IFallBoard.h"
#include "game/puzzle/board/IndexMap.h"
#include "game/puzzle/board/WallManager.h"
#include "game/puzzle/board/WarpManager.h"
#include "game/puzzle/pieces/DamgeSource.h"
#include "game/puzzle/PieceColor.h"
#include "game/puzzle/turn/IMatchBoard.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Transform;
}
class BasePiece2;
class BornPointGrid;
class ChartPieceData;
class Grid;
class LateAppearCounter;
class PieceData;
class PuzzlePanel;
class PuzzleStageData;
class StatueManager;

class PiecePool : public IFallBoard, public IMatchBoard {
public:
    using PieceDelegate = std::function<bool(BasePiece2*)>;
    struct ChartWaitData {
        engine::Vector2 Index;
        std::shared_ptr<ChartPieceData> Data;
    };

    PiecePool(engine::Transform* pieceParent, engine::Transform* gridParent, PuzzlePanel* panel);
    ~PiecePool() override;

    // --- board building -----------------------------------------------------------------
    void CreateInitPieces(std::shared_ptr<PuzzleStageData> stageData);
    static bool IsCanPutPieceAtFirst(const PieceData& pd, const Grid& grid);
    // "(x, y)" of a board index, as the board's error lines name cells.
    static std::string IndexText(engine::Vector2 index);
    // Appends "x,y" of a board index (rounded), without a formatting pass; the pieces' and
    // cells' debug names are written with it.
    static void AppendIndex(std::string& out, engine::Vector2 index);

    // --- properties -----------------------------------------------------------------------
    const std::shared_ptr<PuzzleStageData>& StageData() const { return stageData_; }
    ::WarpManager& WarpManager() { return warpManager_; }
    const ::WarpManager& WarpManager() const { return warpManager_; }
    ::WallManager& WallManager() { return wallManager_; }
    const ::WallManager& WallManager() const { return wallManager_; }
    const std::vector<Grid*>& Grids_Array() const { return gridsArray_; }
    int ShuffleLoopCount = 0;
    const std::vector<BasePiece2*>& Pieces() const { return pieces_; }
    int ActivePieceCount() const { return static_cast<int>(pieces_.size()); }
    const std::vector<BornPointGrid*>& BornPointGrids() const { return bornPointGrids_; }
    std::vector<ChartWaitData> waitChartPiece;
    PuzzlePanel* puzzlePanel() const { return panel_; }
    ::StatueManager& StatueManager() { return *statueManager_; }
    engine::Transform* PieceParent() const { return pieceParent_; }

    // --- lookups -------------------------------------------------------------------------
    bool IsInvalidIndex(engine::Vector2 index) const { return GetGrid(index) == nullptr; }
    Grid* GetGrid(engine::Vector2 index) const;
    BasePiece2* GetPiece(engine::Vector2 index) const;
    bool IsBomb(engine::Vector2 index) const;
    bool GridIsCanMatch(engine::Vector2 index) const;
    const std::vector<Grid*>* GetGridsByType(GridType type) const;
    std::vector<BasePiece2*> GetNormalPiecesNoNull(const std::vector<engine::Vector2>& indices) const;
    std::vector<BasePiece2*> GetPiecesNoNull(const std::vector<engine::Vector2>& indices) const;
    bool IsLockBySmallRock(const BasePiece2* piece) const;
    // Both cells hold swappable pieces, both may be entered, and no wall stands between.
    bool IsReplaceable(engine::Vector2 index, engine::Vector2 toIndex) const;
    bool IsHadAnyPieceInDeletingState() const;
    static PieceColor GetRandomPieceColor();
    std::vector<BasePiece2*> GetRandomCanDestroyPieces(int count, const PieceDelegate& selectCondition) const;

    // --- changes -------------------------------------------------------------------------
    BasePiece2* AddPiece(engine::Vector2 index, std::shared_ptr<PieceData> pd, bool isSecondPiece);
    bool DeletePiece(engine::Vector2 index, DamgeSource ds) { return DeletePiece(index, true, ds, false); }
    bool DeletePiece(engine::Vector2 index, bool isPlayDeleteEffect, DamgeSource ds, bool isNoEvent);
    void PieceExchange(engine::Vector2 index1, engine::Vector2 index2);
    void ClearAll();
    engine::RoutineHandle StartCoroutine(engine::Routine routine);
    // Restarts the looping count of the pieces that come in later.
    void ResetLateAppearCounterLoop();
    ::LateAppearCounter* LateAppearCounter() const { return lateAppearCounter_.get(); }

    // --- shuffle, falling, spawning ----------------------------------------------------------
    // Recolours normal pieces until a move exists (at most 30 attempts).
    void Shuffle(bool isInitShuffle);
    // The cell the piece falls into, or none.
    std::optional<engine::Vector2> IsCanFall(const BasePiece2* piece) const;
    void CheckAndCreatePieceFromBornPointGrid();
    bool IsHadSpaceBelow(engine::Vector2 index) const;

    // --- IFallBoard / IMatchBoard ------------------------------------------------------------
    int RowCount() const override;
    int ColCount() const override;
    bool IsCell(engine::Vector2 v) const override { return GetGrid(v) != nullptr; }
    bool CellCanFallOut(engine::Vector2 v) const override;
    bool HasMainPiece(engine::Vector2 v) const override { return GetPiece(v) != nullptr; }
    bool MainPieceCanFall(engine::Vector2 v) const override;
    bool CanMoveInto(engine::Vector2 from, engine::Vector2 to) const override;
    bool CanEnter(engine::Vector2 from, engine::Vector2 to) const override;
    bool CanPassThrough(engine::Vector2 v) const override;
    bool CanBevelFrom(engine::Vector2 v) const override;
    bool IsWarpCell(engine::Vector2 v) const override { return warpManager_.GetWarpGrid(v) != nullptr; }
    std::optional<engine::Vector2> WarpExitOfEntrance(engine::Vector2 v) const override;
    std::optional<engine::Vector2> WarpEntranceOfExit(engine::Vector2 v) const override;
    int PieceMatchColor(engine::Vector2 v) const override;
    bool CellCanMatch(engine::Vector2 v) const override { return GridIsCanMatch(v); }
    BasePiece2* MatchPieceAt(engine::Vector2 v) const override { return GetPiece(v); }

    // Sends the board into the deleting state after a piece was destroyed (unless paused
    // or already deleting).
    void CheckPuzzleStateWhenPieceDelete();

private:
    BasePiece2* CreatePieceObject(engine::Vector2 index, const std::shared_ptr<PieceData>& pd);
    void PlacePiece(Grid* grid, BasePiece2* piece);
    void ShuffleAllPieces(bool isInitShuffle);
    void SetBornPointGrid();
    void DebugTwinCoconutCheck();
    void MoveToCache(BasePiece2* piece);
    void SetGrid(engine::Vector2 index, Grid* grid);
    // The play is a cat puzzle (its late pieces are counted on every deletion).
    static bool IsCatPuzzle();

    engine::Transform* pieceParent_ = nullptr;
    engine::Transform* gridParent_ = nullptr;
    PuzzlePanel* panel_ = nullptr;
    std::shared_ptr<PuzzleStageData> stageData_;
    ::WarpManager warpManager_;
    ::WallManager wallManager_;
    std::vector<BasePiece2*> pieces_;
    std::vector<BasePiece2*> pieceCache_;
    IndexMap<Grid*> grids_;
    // The same cells by x * rows + y.
    std::vector<Grid*> gridTable_;
    int gridTableCols_ = 0, gridTableRows_ = 0;
    std::vector<Grid*> gridsArray_;
    std::map<GridType, std::vector<Grid*>> gridsByType_;
    std::vector<BornPointGrid*> bornPointGrids_;
    std::unique_ptr<::StatueManager> statueManager_;
    std::unique_ptr<::LateAppearCounter> lateAppearCounter_;
};
