#pragma once
// One board cell: holds up to one main piece and one second piece (an overlay), answers
// the questions of falling, swapping, matching and spawning by its kind, and routes every
// hit to its pieces, the overlay first.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/puzzle/board/GridData.h"
#include "game/puzzle/board/GridRules.h"
#include "game/puzzle/pieces/DamgeSource.h"

#include <string>
#include <vector>

class BasePiece2;
class SecondPieceBase;
class PiecePool;

class Grid : public engine::Behaviour {
public:
    engine::Vector2 Index{0};
    GridData Data;
    bool IsHadPiece = false;
    bool IsHadSecondPiece = false;
    engine::Ref<BasePiece2> piece;
    engine::Ref<SecondPieceBase> secondPiece;
    PiecePool* piecePool = nullptr;
    std::vector<Grid*> neighborGrids;

    // --- the kind's answers (GridRules) ------------------------------------------------
    virtual GridRules Rules() const { return GridRules::For(Data.GridType); }
    bool IsCanThrough() const { return Rules().IsCanThrough; }
    bool isPlaceable() const { return Rules().isPlaceable; }
    bool IsCanBevelFall() const { return Rules().IsCanBevelFall; }
    bool IsGenerateNormalPieceAtFirst() const { return Rules().IsGenerateNormalPieceAtFirst; }
    bool IsCanPutSpecialPieceAtFirst() const { return Rules().IsCanPutSpecialPieceAtFirst; }
    bool IsHadBackground() const { return Rules().IsHadBackground; }
    bool IsCanMatch() const { return Rules().IsCanMatch; }

    virtual void Init(engine::Vector2 index, PiecePool* pool, const GridData& data);
    // False while a small rock holds the cell, and always for a can-put-no-through cell.
    virtual bool IsCanFall() const;
    // One hit on the cell: the overlay first; a protecting overlay keeps the main piece.
    virtual void OnDamge(bool isPlayDeleteEffect, DamgeSource ds, bool& isDestroyPiece, bool& isDestroySecondPiece);
    // The piece below this cell has fallen out of it.
    virtual void OnBelowGridPieceFall() {}

    void SetNeighborGrids();
    void SetPiece(BasePiece2* p);
    void SetSecondPiece(SecondPieceBase* p);
    BasePiece2* GetPiece() const;
    SecondPieceBase* GetSecondPiece() const;
    GridType Type() const { return Data.GridType; }
    engine::Vector3 WorldPos() const;
    // False while a small rock lies over the cell; otherwise whether pieces may enter it.
    bool IsReplaceable() const;
    // "Grid <x,y> type : Kind".
    std::string GridName() const;
    // Appends GridName to `out` (a cell's object is named in place when the board is built).
    void AppendGridName(std::string& out) const;
    static const char* KindClassName(GridType type);

protected:
    // One hit on one piece; true when it destroyed the piece.
    static bool HitPiece(BasePiece2* p, DamgeSource ds);
};
