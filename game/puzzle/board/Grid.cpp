/*
 * Keeps a cell's two piece slots and settles what a hit on the cell does. Init stores the index,
 * kind and pool; SetNeighborGrids looks cells up through that pool, so it must run after Init and
 * once the neighbours exist. OnDamge marks pieces as Deleting through HitPiece and reports the
 * result to its caller, without emptying the slots itself.
 */
#include "game/puzzle/board/Grid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle/pieces/SecondPieceBase.h"

#include <cmath>

LUMORA_REGISTER(Grid);

const char* Grid::KindClassName(GridType type) {
    switch (type) {
        case GridType::Normal: return "NormalGrid";
        case GridType::SpaceThrough: return "SpaceThroughGrid";
        case GridType::SpaceNoThrough: return "SpaceNoThroughGrid";
        case GridType::BornPoint: return "BornPointGrid";
        case GridType::Warp: return "WarpGrid";
        case GridType::CanPutNoThroughGrid: return "CanPutNoThroughGrid";
        case GridType::KeyHole: return "KeyHoleGrid";
    }
    // Reached only by a value outside the enum.
    return "Grid";
}

std::string Grid::GridName() const {
    std::string name;
    AppendGridName(name);
    return name;
}

void Grid::AppendGridName(std::string& out) const {
    out += "Grid <";
    PiecePool::AppendIndex(out, Index);
    out += "> type : ";
    out += GridTypeName(Data.GridType);
}

void Grid::Init(engine::Vector2 index, PiecePool* pool, const GridData& data) {
    Data = data;
    piecePool = pool;
    Index = index;
    std::string& name = gameObject()->name;
    name.clear();
    AppendGridName(name);
}

bool Grid::IsCanFall() const {
    if (!Rules().IsCanFallOut) return false;
    SecondPieceBase* s = GetSecondPiece();
    return !(s && s->PieceType() == PieceType::SmallRock);
}

void Grid::SetNeighborGrids() {
    neighborGrids.clear();
    if (!piecePool) return;
    // Diagonal cells are not neighbours, and places without a cell are skipped, so a corner of a
    // full board has two entries.
    for (engine::Vector2 d : {engine::Vector2(0, 1), engine::Vector2(0, -1), engine::Vector2(1, 0), engine::Vector2(-1, 0)})
        if (Grid* g = piecePool->GetGrid(Index + d)) neighborGrids.push_back(g);
}

// Assigning the slot directly would leave IsHadPiece and the piece's Index out of step. Null
// empties the slot; the piece that was there is not touched and keeps its old Index.
void Grid::SetPiece(BasePiece2* p) {
    piece = p;
    IsHadPiece = p != nullptr;
    if (p) p->SetIndex(Index);
}

void Grid::SetSecondPiece(SecondPieceBase* p) {
    secondPiece = p;
    IsHadSecondPiece = p != nullptr;
    if (p) p->SetIndex(Index);
}

BasePiece2* Grid::GetPiece() const { return piece.get(); }
SecondPieceBase* Grid::GetSecondPiece() const { return secondPiece.get(); }

engine::Vector3 Grid::WorldPos() const { return transform()->position(); }

bool Grid::IsReplaceable() const {
    SecondPieceBase* s = GetSecondPiece();
    if (s && s->PieceType() == PieceType::SmallRock) return false;
    return isPlaceable();
}

bool Grid::HitPiece(BasePiece2* p, DamgeSource ds) {
    if (!p) return false;
    // A piece already on its way out ignores further hits, so overlapping blasts report its
    // destruction once.
    if (p->NowState == BasePiece2::State::Deleting || p->NowState == BasePiece2::State::CannotDeleting) return false;
    if (!p->IsCanDamage(ds)) return false;
    if (p->Hp < 2) {
        p->SetPieceState(BasePiece2::State::Deleting);
        return true;
    }
    // At Hp 2 or more the piece survives and reacts through its own event; Hp is not lowered here.
    // At Hp 1 the hit destroys it.
    p->OnDamgeEvent();
    return false;
}

void Grid::OnDamge(bool /*isPlayDeleteEffect*/, DamgeSource ds, bool& isDestroyPiece, bool& isDestroySecondPiece) {
    SecondPieceBase* overlay = GetSecondPiece();
    isDestroySecondPiece = HitPiece(overlay, ds);
    isDestroyPiece = false;
    // Asked even when this hit has just destroyed the overlay, so a protecting overlay absorbs the
    // whole hit.
    if (overlay && overlay->IsCanProtectPiece()) return;
    isDestroyPiece = HitPiece(GetPiece(), ds);
    // Neighbours react only to the loss of the main piece; losing just the overlay tells them
    // nothing.
    if (!isDestroyPiece) return;
    // Gimmicks next door take damage from deletions and matches beside them. The list is
    // copied: a neighbour's reaction may reach this cell again.
    const std::vector<Grid*> neighbours = neighborGrids;
    for (Grid* g : neighbours) {
        if (BasePiece2* p = g->GetPiece()) p->OnNextPieceDelete();
        if (SecondPieceBase* s = g->GetSecondPiece()) s->OnNextPieceDelete();
    }
    // A match reaches the neighbours twice, first as a deletion and then as a match. Pieces are
    // fetched again because the first round may have changed them.
    if (ds != DamgeSource::Macthing) return;
    for (Grid* g : neighbours) {
        if (BasePiece2* p = g->GetPiece()) p->OnNextPieceMatching();
        if (SecondPieceBase* s = g->GetSecondPiece()) s->OnNextPieceMatching();
    }
}
