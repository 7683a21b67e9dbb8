/*
 * Builds a puzzle board from stage data, then answers questions about it and changes it during
 * play. CreateInitPieces must run first: it fills the index map and the flat table behind GetGrid,
 * on which nearly every other lookup rests. A piece is listed in pieces_ while active and moves to
 * pieceCache_ when removed, from where AddPiece may take it again. Cells hold a main piece and an
 * overlay in separate slots, so the piece lists and the slots have to change together. Falling,
 * matching and shuffling put their questions to FallRules and HitFinder, which read the board back
 * through this class.
 */
#include "game/puzzle/board/PiecePool.h"

#include "engine/core/FastCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/board/BornPointGrid.h"
#include "game/puzzle/board/FallRules.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/WarpGrid.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle/pieces/NormalPiece2.h"
#include "game/puzzle/pieces/SecondPieceBase.h"
#include "game/puzzle/pieces/StatueManager.h"
#include "game/puzzle/stage/AppearPieceData.h"
#include "game/puzzle/stage/ChartPieceData.h"
#include "game/puzzle/stage/LateAppearCounter.h"
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/turn/HitFinder.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle/turn/ToPieceDeletingParameter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// Rounds each coordinate to the nearest whole number, so (2.6, 3) appends "3,3". The text goes
// onto whatever out already holds.
void PiecePool::AppendIndex(std::string& out, engine::Vector2 index) {
    auto number = [&out](float v) {
        // An int needs at most 11 characters with its sign, so 16 are enough. to_chars writes no
        // terminator, which is why the append takes a pointer range.
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int>(std::lround(v))).ptr;
        out.append(digits, end);
    };
    number(index.x);
    out += ',';
    number(index.y);
}

std::string PiecePool::IndexText(engine::Vector2 index) {
    // Appended piece by piece: prepending to a temporary string trips a false overlap warning
    // of the optimiser.
    std::string text = "(";
    text += std::to_string(static_cast<int>(std::lround(index.x)));
    text += ", ";
    text += std::to_string(static_cast<int>(std::lround(index.y)));
    text += ")";
    return text;
}

// No cells exist after construction. The table is 0 by 0 and the map is empty, so GetGrid returns
// null for every index until CreateInitPieces runs.
PiecePool::PiecePool(engine::Transform* pieceParent, engine::Transform* gridParent, PuzzlePanel* panel)
    : pieceParent_(pieceParent),
      gridParent_(gridParent),
      panel_(panel),
      wallManager_(gridParent),
      statueManager_(std::make_unique<::StatueManager>()) {}

// Defined here because the header only forward-declares StatueManager and LateAppearCounter, and
// unique_ptr needs the complete types to delete them.
PiecePool::~PiecePool() = default;

// Any missing link, from the data manager down to the stage, gives false rather than an error.
bool PiecePool::IsCatPuzzle() {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    const auto& m = dm ? dm->MapToPuzzleData : nullptr;
    return m && m->PuzzleStartData && m->PuzzleStartData->stage && m->PCategory() == PuzzleCategory::CatPuzzle;
}

// --- lookups -------------------------------------------------------------------------------------

Grid* PiecePool::GetGrid(engine::Vector2 index) const {
    // The cells fill the stage's rectangle, so a table by column and row answers what the
    // index map would, without hashing (the finders ask thousands of times per search).
    const int x = static_cast<int>(index.x), y = static_cast<int>(index.y);
    // Columns are laid out one after another: with 11 rows, cell (2, 3) sits at 2 * 11 + 3 = 25.
    // The bounds are tested before the table is read, and the float comparisons turn away
    // fractional indices.
    if (x >= 0 && y >= 0 && x < gridTableCols_ && y < gridTableRows_ && static_cast<float>(x) == index.x &&
        static_cast<float>(y) == index.y)
        return gridTable_[static_cast<size_t>(x * gridTableRows_ + y)];
    // Reached by indices outside the table or with a fraction. The map key truncates, so (2.5, 3)
    // is looked up as (2, 3).
    Grid* const* g = grids_.Find(index);
    return g ? *g : nullptr;
}

// Writes the map and the table together; GetGrid reads the table first, so a cell changed in the
// map alone would still show its old pointer. Replacing a cell keeps its place in the map's
// iteration order.
void PiecePool::SetGrid(engine::Vector2 index, Grid* grid) {
    grids_.Set(index, grid);
    const int x = static_cast<int>(index.x), y = static_cast<int>(index.y);
    if (x >= 0 && y >= 0 && x < gridTableCols_ && y < gridTableRows_ && static_cast<float>(x) == index.x &&
        static_cast<float>(y) == index.y)
        gridTable_[static_cast<size_t>(x * gridTableRows_ + y)] = grid;
}

BasePiece2* PiecePool::GetPiece(engine::Vector2 index) const {
    Grid* g = GetGrid(index);
    return g ? g->GetPiece() : nullptr;
}

bool PiecePool::IsBomb(engine::Vector2 index) const { return PuzzlePanel::IsBomb(GetPiece(index)); }

// An empty cell cannot match, whatever the cell itself would answer.
bool PiecePool::GridIsCanMatch(engine::Vector2 index) const {
    Grid* g = GetGrid(index);
    return g && g->IsHadPiece && g->IsCanMatch();
}

// An absent type and an empty list both give null, so callers test for null alone. The pointer
// refers to the pool's own list, which CreateInitPieces clears and refills.
const std::vector<Grid*>* PiecePool::GetGridsByType(GridType type) const {
    auto it = gridsByType_.find(type);
    return it == gridsByType_.end() || it->second.empty() ? nullptr : &it->second;
}

// Keeps the order of indices and drops cells that are invalid, empty or hold another kind of
// piece. An index given twice yields its piece twice.
std::vector<BasePiece2*> PiecePool::GetNormalPiecesNoNull(const std::vector<engine::Vector2>& indices) const {
    std::vector<BasePiece2*> out;
    for (auto v : indices)
        if (auto* p = engine::FastCast<NormalPiece2>(GetPiece(v))) out.push_back(p);
    return out;
}

std::vector<BasePiece2*> PiecePool::GetPiecesNoNull(const std::vector<engine::Vector2>& indices) const {
    std::vector<BasePiece2*> out;
    for (auto v : indices)
        if (BasePiece2* p = GetPiece(v)) out.push_back(p);
    return out;
}

// The rock is an overlay, so it is looked for in the second slot of the cell at the piece's Index,
// not on the piece itself.
bool PiecePool::IsLockBySmallRock(const BasePiece2* piece) const {
    if (!piece) return false;
    Grid* g = GetGrid(piece->Index);
    SecondPieceBase* s = g ? g->GetSecondPiece() : nullptr;
    return s && s->PieceType() == PieceType::SmallRock;
}

bool PiecePool::IsReplaceable(engine::Vector2 index, engine::Vector2 toIndex) const {
    Grid* a = GetGrid(index);
    Grid* b = GetGrid(toIndex);
    if (!a || !b) return false;
    BasePiece2* pa = a->GetPiece();
    BasePiece2* pb = b->GetPiece();
    if (!pa || !pb || !pa->IsReplaceable() || !pb->IsReplaceable()) return false;
    if (!a->IsReplaceable() || !b->IsReplaceable()) return false;
    return !wallManager_.IsBlock(index, toIndex);
}

// Searches the cache, not the active list, because DeletePiece moves a piece there before its
// delete event runs. Pieces other than NormalPiece2 are not considered.
bool PiecePool::IsHadAnyPieceInDeletingState() const {
    for (BasePiece2* p : pieceCache_)
        if (engine::FastCast<NormalPiece2>(p) && p->NowState == BasePiece2::State::Deleting) return true;
    return false;
}

PieceColor PiecePool::GetRandomPieceColor() { return PuzzleDataManager::GetRandomPieceColor(); }

// Candidates are active main pieces in the Normal state that accept some damage source. An empty
// selectCondition adds no further limit, and a count of zero or less gives an empty list.
std::vector<BasePiece2*> PiecePool::GetRandomCanDestroyPieces(int count, const PieceDelegate& selectCondition) const {
    if (count <= 0) return {};
    return Helper::RandomSelect<BasePiece2*>(count, pieces_, [&](BasePiece2* const& p) {
        return p && !p->IsSecondPiece() && p->NowState == BasePiece2::State::Normal &&
               p->CanDamgeSource() != DamgeSource::None && (!selectCondition || selectCondition(p));
    });
}

// --- the fall and match questions ------------------------------------------------------------------

int PiecePool::RowCount() const { return stageData_ ? stageData_->RowCount : 11; }
// With no stage loaded the board reports 9 columns, and 11 rows in RowCount, although no cells
// exist yet.
int PiecePool::ColCount() const { return stageData_ ? stageData_->ColCount : 9; }

bool PiecePool::CellCanFallOut(engine::Vector2 v) const {
    Grid* g = GetGrid(v);
    return g && g->IsCanFall();
}

bool PiecePool::MainPieceCanFall(engine::Vector2 v) const {
    BasePiece2* p = GetPiece(v);
    return p && p->IsCanFall();
}

// CanEnter plus the demand that the target holds no main piece at this moment. Use CanEnter where
// the occupant may still move away.
bool PiecePool::CanMoveInto(engine::Vector2 from, engine::Vector2 to) const {
    Grid* g = GetGrid(to);
    return g && !g->IsHadPiece && CanEnter(from, to);
}

bool PiecePool::CanEnter(engine::Vector2 from, engine::Vector2 to) const {
    Grid* g = GetGrid(to);
    return g && g->IsReplaceable() && !wallManager_.IsBlock(from, to);
}

// Either the cell or the main piece in it can allow passage, so an otherwise closed cell opens
// while such a piece stands there.
bool PiecePool::CanPassThrough(engine::Vector2 v) const {
    Grid* g = GetGrid(v);
    if (!g) return false;
    if (g->IsCanThrough()) return true;
    BasePiece2* p = g->GetPiece();
    return p && p->IsCanThrough();
}

// A SpaceThrough piece rules out the diagonal fall before the cell is asked.
bool PiecePool::CanBevelFrom(engine::Vector2 v) const {
    Grid* g = GetGrid(v);
    if (!g) return false;
    BasePiece2* p = g->GetPiece();
    if (p && p->PieceType() == PieceType::SpaceThrough) return false;
    return g->IsCanBevelFall();
}

std::optional<engine::Vector2> PiecePool::WarpExitOfEntrance(engine::Vector2 v) const {
    if (!warpManager_.IsWarpInGrid(v)) return std::nullopt;
    return warpManager_.GetWarpOutIndex(v);
}

std::optional<engine::Vector2> PiecePool::WarpEntranceOfExit(engine::Vector2 v) const {
    if (!warpManager_.IsWarpOutGrid(v)) return std::nullopt;
    return warpManager_.GetWarpInIndex(v);
}

// Zero means the cell takes no part in matching. Colours are returned as their enum values, and
// values outside 1 to 6 become zero too.
int PiecePool::PieceMatchColor(engine::Vector2 v) const {
    // Only normal pieces and their bombs answer IsCanMatch (no cast: asked for every cell).
    BasePiece2* p = GetPiece(v);
    if (!p || !p->IsCanMatch() || !p->pieceData) return 0;
    const int c = static_cast<int>(p->pieceData->Color);
    return c >= 1 && c <= 6 ? c : 0;
}

// Tests the piece's own ability to fall first, then lets FallRules find the target from its Index,
// using this pool as the board.
std::optional<engine::Vector2> PiecePool::IsCanFall(const BasePiece2* piece) const {
    if (!piece || !piece->IsCanFall()) return std::nullopt;
    return FallRules::FallTarget(*this, piece->Index);
}

// --- changes --------------------------------------------------------------------------------------

BasePiece2* PiecePool::CreatePieceObject(engine::Vector2 index, const std::shared_ptr<PieceData>& pd) {
    BasePiece2* piece =
        ResourcesLoader::Instance()->CreatePiece(pd->PieceType(), pieceParent_, PuzzlePanel::IndexToLocalPos(index));
    // Only a piece that was really created is initialised. It is in no list or cell yet, so the
    // caller must hand it to PlacePiece.
    if (piece) piece->Init(index, pd, panel_);
    return piece;
}

// Makes a piece active: it is listed, put in a cell slot and moved to the cell's world position
// before OnCreateEvent runs, so the event finds it in place. Neither argument may be null.
void PiecePool::PlacePiece(Grid* grid, BasePiece2* piece) {
    pieces_.push_back(piece);
    // The overlay slot needs both the SecondPieceBase type and a true IsSecondPiece. A
    // SecondPieceBase that answers false goes into the main slot.
    if (auto* overlay = engine::FastCast<SecondPieceBase>(piece); overlay && piece->IsSecondPiece())
        grid->SetSecondPiece(overlay);
    else
        grid->SetPiece(piece);
    piece->transform()->SetPosition(grid->WorldPos());
    piece->OnCreateEvent();
}

// Validates the cell and the record, then reuses a cached piece or creates one. It returns null
// when nothing was placed. isSecondPiece only lifts the ban on occupied cells; PlacePiece chooses
// the slot from the piece itself.
BasePiece2* PiecePool::AddPiece(engine::Vector2 index, std::shared_ptr<PieceData> pd, bool isSecondPiece) {
    Grid* grid = GetGrid(index);
    if (!grid) {
        engine::Log::Error("AddNormalPiece(..) : Index  " + IndexText(index) + "  invalid ...");
        return nullptr;
    }
    if (!isSecondPiece && grid->IsHadPiece) {
        engine::Log::Error("AddNormalPiece(..) : Index  " + IndexText(index) + "  already had piece ...");
        return nullptr;
    }
    if (!pd) return nullptr;
    // The drawn colour is written into the shared record, so other holders of pd see it as well.
    if (pd->Color == PieceColor::None) pd->Color = GetRandomPieceColor();
    BasePiece2* piece = nullptr;
    for (auto it = pieceCache_.begin(); it != pieceCache_.end(); ++it) {
        BasePiece2* c = *it;
        // The type must match, since Init receives new data but the object stays the same. A
        // cached piece in another state, such as Deleting, is passed over because it is still
        // busy.
        if (c->PieceType() == pd->PieceType() && c->NowState == BasePiece2::State::Normal) {
            piece = c;
            // Erasing invalidates the iterator, so the loop must end at the break below. Taking
            // the piece out also keeps it from being handed out twice.
            pieceCache_.erase(it);
            piece->transform()->SetLocalPosition(PuzzlePanel::IndexToLocalPos(index));
            piece->Init(index, pd, panel_);
            break;
        }
    }
    if (!piece) piece = CreatePieceObject(index, pd);
    if (!piece) {
        engine::Log::Error("AddNormalPiece(..) : failure ...");
        return nullptr;
    }
    PlacePiece(grid, piece);
    return piece;
}

// Changes the lists only: the cell still points to the piece until the caller clears the slot, and
// the object is not destroyed.
void PiecePool::MoveToCache(BasePiece2* piece) {
    pieces_.erase(std::remove(pieces_.begin(), pieces_.end(), piece), pieces_.end());
    pieceCache_.push_back(piece);
}

void PiecePool::CheckPuzzleStateWhenPieceDelete() {
    if (!panel_) return;
    const auto s = panel_->NowState();
    // Entering PieceDeleting again for each piece of one blast would restart that state, so a
    // panel already in it is left alone.
    if (s == PuzzlePanel::State::Pause || s == PuzzlePanel::State::PieceDeleting) return;
    panel_->ForceChangeState(PuzzlePanel::State::PieceDeleting, std::make_shared<ToPieceDeletingParameter>());
}

// With isNoEvent the main piece is taken away silently; otherwise the cell decides what its damage
// destroys. In the damaging case the result is true only when the cell reports the main piece
// destroyed, so breaking just an overlay returns false.
bool PiecePool::DeletePiece(engine::Vector2 index, bool isPlayDeleteEffect, DamgeSource ds, bool isNoEvent) {
    Grid* grid = GetGrid(index);
    if (!grid || (!grid->IsHadPiece && !grid->IsHadSecondPiece)) return false;
    if (isNoEvent) {
        BasePiece2* p = grid->GetPiece();
        // A cell with only an overlay still counts as handled, and the overlay stays.
        if (!p) return true;
        MoveToCache(p);
        p->Hide(true);
        // The Normal state makes the hidden piece available to AddPiece at once, as no delete
        // animation has to finish.
        p->SetPieceState(BasePiece2::State::Normal);
        grid->SetPiece(nullptr);
        return true;
    }
    bool destroyPiece = false, destroySecond = false;
    // One hit can destroy the overlay, the main piece, both or neither; the cell reports this
    // through the two flags.
    grid->OnDamge(isPlayDeleteEffect, ds, destroyPiece, destroySecond);
    if (destroySecond) {
        if (SecondPieceBase* s = grid->GetSecondPiece()) {
            // The piece leaves the active list and the slot is emptied before its delete event, so
            // code run by that event already sees the cell without the overlay. The pointer stays
            // usable because the cache keeps the piece.
            MoveToCache(s);
            grid->SetSecondPiece(nullptr);
            s->OnDeleteEvent(isPlayDeleteEffect);
            // The main piece that was under the overlay is shown again.
            if (BasePiece2* main = grid->GetPiece()) main->Show();
            if (s->PieceType() == PieceType::Ground) statueManager_->OnGroundDeletePiece(index);
        }
    }
    if (destroyPiece) {
        if (BasePiece2* p = grid->GetPiece()) {
            MoveToCache(p);
            grid->SetPiece(nullptr);
            // The panel is switched to its deleting state before the piece's own delete event
            // runs.
            CheckPuzzleStateWhenPieceDelete();
            p->OnDeleteEvent(isPlayDeleteEffect);
            // Late pieces are counted by destroyed main pieces; overlays and silent removals do
            // not add to the count.
            if (lateAppearCounter_) lateAppearCounter_->DeleteOnePiece();
        }
    }
    // Told of every damaging call on an occupied cell, even one that destroyed nothing.
    if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get()) pdm->OnPieceDetele(index, ds);
    return destroyPiece;
}

// Swaps the main pieces of two cells. One side may be empty, in which case this is a plain move; a
// piece that refuses replacement stops the whole exchange. Walls are not tested here, so callers
// that care ask IsReplaceable or CanMoveInto first.
void PiecePool::PieceExchange(engine::Vector2 index1, engine::Vector2 index2) {
    Grid* a = GetGrid(index1);
    Grid* b = GetGrid(index2);
    if (!a || !b) return;
    BasePiece2* pa = a->GetPiece();
    BasePiece2* pb = b->GetPiece();
    if ((pa && !pa->IsReplaceable()) || (pb && !pb->IsReplaceable())) return;
    a->SetPiece(pb);
    b->SetPiece(pa);
}

void PiecePool::ClearAll() { statueManager_->ClearAll(); }

void PiecePool::ResetLateAppearCounterLoop() {
    if (lateAppearCounter_) lateAppearCounter_->ResetCountLoop();
}

// Routines run on the panel; without one the routine is dropped and the handle is null.
engine::RoutineHandle PiecePool::StartCoroutine(engine::Routine routine) {
    return panel_ ? panel_->StartCoroutine(std::move(routine)) : nullptr;
}

// --- spawning ------------------------------------------------------------------------------------------

bool PiecePool::IsHadSpaceBelow(engine::Vector2 index) const {
    // Rows count upward, so the cell below has a smaller y.
    const engine::Vector2 below(index.x, index.y - 1);
    Grid* g = GetGrid(below);
    if (!g) return false;
    BasePiece2* p = g->GetPiece();
    if (!p) return true;
    // Looks on through SpaceThrough pieces. From (4, 10), with such a piece at (4, 9) and nothing
    // at (4, 8), the answer is true. The search ends with false at another kind of piece or past
    // the edge of the board.
    return p->PieceType() == PieceType::SpaceThrough && IsHadSpaceBelow(below);
}

void PiecePool::CheckAndCreatePieceFromBornPointGrid() {
    for (BornPointGrid* born : bornPointGrids_) {
        // A born point still holding its last piece makes no new one, so each call adds at most
        // one piece per point.
        if (!born || born->IsHadPiece) continue;
        const engine::Vector2 below(born->Index.x, born->Index.y - 1);
        Grid* g = GetGrid(below);
        if (!g || !IsHadSpaceBelow(born->Index) || !g->IsReplaceable()) continue;
        // Colour None leaves the draw to AddPiece. The late-appear counter may hand back a
        // different record to spawn in its place.
        std::shared_ptr<PieceData> pd = std::make_shared<PieceData>(PieceType::Normal, PieceColor::None, 1);
        if (lateAppearCounter_) pd = lateAppearCounter_->CheckKey(std::move(pd));
        AddPiece(born->Index, pd, false);
    }
}

// --- shuffle ------------------------------------------------------------------------------------------------

void PiecePool::ShuffleAllPieces(bool isInitShuffle) {
    // One recolouring pass. Each piece is compared with its neighbours' current colours, so pieces
    // later in the list react to the changes made before them in the same pass.
    for (BasePiece2* p : pieces_) {
        auto* piece = engine::FastCast<NormalPiece2>(p);
        // Bombs and other kinds keep their colour, and so do pieces of Color06.
        if (!piece || piece->PieceType() != PieceType::Normal || piece->PieceColor() == PieceColor::Color06) continue;
        // Pieces under a small rock are left alone during play, but are recoloured while the board
        // is first built.
        if (!isInitShuffle && IsLockBySmallRock(piece)) continue;
        const engine::Vector2 i = piece->Index;
        // The normal pieces around it, kept on the stack: a shuffle asks this of every piece
        // up to 30 times over.
        NormalPiece2* around[4];
        // At most four neighbours are counted, matching the array. They need only be NormalPiece2,
        // so a neighbour that is not itself recoloured still blocks its colour.
        size_t count = 0;
        for (engine::Vector2 step : {engine::Vector2(1, 0), engine::Vector2(-1, 0), engine::Vector2(0, 1), engine::Vector2(0, -1)})
            if (auto* n = engine::FastCast<NormalPiece2>(GetPiece(i + step))) around[count++] = n;
        if (count == 0) continue;
        // Six random draws may all hit colours already taken; the piece then keeps its old colour,
        // and two equal neighbours can remain.
        for (int draw = 0; draw < 6; ++draw) {
            const PieceColor c = GetRandomPieceColor();
            const bool taken =
                std::any_of(around, around + count, [c](const NormalPiece2* n) { return n->PieceColor() == c; });
            if (!taken) {
                piece->SetPieceColor(c);
                break;
            }
        }
    }
}

// Each attempt continues from the colours of the last one and stops as soon as HitFinder finds a
// move.
void PiecePool::Shuffle(bool isInitShuffle) {
    for (int attempt = 0; attempt < 30; ++attempt) {
        ShuffleAllPieces(isInitShuffle);
        if (HitFinder(*this).FindHit()) {
            ShuffleLoopCount = 0;
            return;
        }
    }
    // Counts whole runs of 30 attempts that failed in a row; the next success sets it back to
    // zero.
    ++ShuffleLoopCount;
}

// --- board building ----------------------------------------------------------------------------------------

bool PiecePool::IsCanPutPieceAtFirst(const PieceData& pd, const Grid& grid) {
    // An appear record with a count above zero is held back from the opening board, even if its
    // piece type is Normal.
    if (const auto* a = engine::FastCast<const AppearPieceData>(&pd); a && a->AppearPieceCount > 0) return false;
    if (pd.PieceType() == PieceType::Normal) return true;
    if (!grid.IsCanPutSpecialPieceAtFirst()) return false;
    // The chart test comes after the cell's own refusal, so CreateInitPieces can ask the cell
    // again to learn whether the level was what kept a chart out.
    if (const auto* c = engine::FastCast<const ChartPieceData>(&pd); c && c->ChartLevel >= 2) return false;
    return true;
}

// Runs when the stage defines no born points: each cell FallRules names is destroyed and replaced
// by a born point at the same index.
void PiecePool::SetBornPointGrid() {
    for (engine::Vector2 v : FallRules::AutomaticBornPoints(*this)) {
        Grid* old = GetGrid(v);
        if (!old) continue;
        engine::Object::DestroyImmediate(old->gameObject());
        Grid* born = ResourcesLoader::Instance()->CreateGrid(gridParent_, v, this, GridData(GridType::BornPoint));
        // Overwrites the pointer to the destroyed cell in both lookups. This must come before
        // neighbours, arrays and type lists are gathered, or they would keep the dead cell.
        SetGrid(v, born);
        bornPointGrids_.push_back(static_cast<BornPointGrid*>(born));
    }
}

// Builds cells first, then the lists derived from them, then pieces, and last the shuffle and
// checks. Later steps read what earlier ones filled in, so the order matters. A null stage leaves
// the board without cells.
void PiecePool::CreateInitPieces(std::shared_ptr<PuzzleStageData> stageData) {
    stageData_ = std::move(stageData);
    if (!stageData_) return;
    ResourcesLoader* loader = ResourcesLoader::Instance();
    const int cols = stageData_->ColCount, rows = stageData_->RowCount;
    gridTableCols_ = std::max(0, cols);
    gridTableRows_ = std::max(0, rows);
    // The table needs its size before the first SetGrid, which skips cells outside the table's
    // bounds.
    gridTable_.assign(static_cast<size_t>(gridTableCols_ * gridTableRows_), nullptr);
    grids_.Reserve(gridTable_.size());
    for (int x = 0; x < cols; ++x)
        for (int y = 0; y < rows; ++y) {
            const engine::Vector2 index(x, y);
            std::vector<WallDir> walls = stageData_->GetWallData(index);
            if (!walls.empty()) wallManager_.Add(index, walls);
            GridData data = stageData_->GetGridData(index);
            // Normal cells in the lowest and highest row become closed space: with 11 rows, those
            // at y = 0 and y = 10. Other cell types there keep their type.
            if (data.GridType == GridType::Normal && (y == 0 || y == rows - 1)) data = GridData(GridType::SpaceNoThrough);
            Grid* grid = loader->CreateGrid(gridParent_, index, this, data);
            if (auto* warp = engine::FastCast<WarpGrid>(grid)) warpManager_.Add(warp);
            if (auto* born = engine::FastCast<BornPointGrid>(grid)) bornPointGrids_.push_back(born);
            SetGrid(index, grid);
        }
    if (bornPointGrids_.empty()) SetBornPointGrid();
    // Waits until every cell exists and automatic born points are in, because a cell's neighbours
    // may be created after it.
    for (auto& [index, grid] : grids_) grid->SetNeighborGrids();
    loader->CreatePuzzleBackground(*stageData_, grids_);
    gridsArray_.clear();
    gridsByType_.clear();
    for (auto& [index, grid] : grids_) {
        gridsArray_.push_back(grid);
        gridsByType_[grid->Type()].push_back(grid);
    }
    statueManager_->Init(*stageData_, panel_);
    // Needs the final list of born points, including those added by SetBornPointGrid.
    lateAppearCounter_ = std::make_unique<::LateAppearCounter>(bornPointGrids_, IsCatPuzzle());
    lateAppearCounter_->GetLateAppearPieceData(*stageData_);
    bool madeRandom = false;
    for (auto& [index, grid] : grids_) {
        bool isNoPiece = false;
        for (auto& pd : stageData_->GetPieceData(index, isNoPiece)) {
            if (!IsCanPutPieceAtFirst(*pd, *grid)) {
                // Charts of level 2 or more that the cell would otherwise accept are queued with
                // their index instead of being lost; other refused records are dropped.
                if (auto chart = std::dynamic_pointer_cast<ChartPieceData>(pd); chart && chart->ChartLevel >= 2 &&
                                                                                  grid->IsCanPutSpecialPieceAtFirst())
                    waitChartPiece.push_back({index, chart});
                continue;
            }
            BasePiece2* piece = CreatePieceObject(index, pd);
            if (!piece) continue;
            // A later main record of a cell replaces the earlier one ("3/62": a stripe bomb
            // of colour 3), instead of leaving a hidden piece behind it on the board.
            if (!piece->IsSecondPiece() && grid->IsHadPiece) DeletePiece(index, false, DamgeSource::Normal, true);
            PlacePiece(grid, piece);
        }
        // Fills a cell left empty by its records, unless the stage marks it as empty or the cell
        // type takes no random piece.
        if (!isNoPiece && !grid->IsHadPiece && grid->IsGenerateNormalPieceAtFirst()) {
            auto pd = std::make_shared<PieceData>(PieceType::Normal, GetRandomPieceColor(), 1);
            if (BasePiece2* piece = CreatePieceObject(index, pd)) {
                PlacePiece(grid, piece);
                madeRandom = true;
            }
        }
    }
    // A board with no random fill keeps its colours as given. Once one random piece was made, the
    // shuffle may also recolour normal pieces that came from the stage.
    if (madeRandom) Shuffle(true);
    statueManager_->OnCreateInitPiecesOver();
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    // The checks run when no data manager exists or when IsSubmissionVer is false.
    if (!dm || !dm->IsSubmissionVer) {
        statueManager_->DebugCheckVisibleStatue();
        DebugTwinCoconutCheck();
    }
}

void PiecePool::DebugTwinCoconutCheck() {
    const bool hasKey = std::any_of(pieces_.begin(), pieces_.end(),
                                    [](BasePiece2* p) { return p && p->PieceType() == PieceType::Key; });
    const bool hasHole = GetGridsByType(GridType::KeyHole) != nullptr;
    // Having both or neither is consistent. The window opens when there is a key without a hole,
    // or a hole without a key.
    if (hasKey == hasHole) return;
    if (BaseUIManager* ui = BaseUIManager::Instance())
        ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(engine::text::Localization::Get("警告"),
                                                               engine::text::Localization::Get("椰子の実の穴が無いかも?"),
                                                               TextWindowType::ButtonOK, NoParameterDel()));
}
