/*
 * Counts deletions and queues the records that are due, for CheckKey to hand out at the next
 * spawns. GetLateAppearPieceData fills the waiting list first; DeleteOnePiece then advances two
 * tallies, one for records that come once and one for looping records. A record that comes once
 * moves from the list to the queue, while a looping one stays and queues a copy.
 */
#include "game/puzzle/stage/LateAppearCounter.h"

#include "engine/core/Log.h"
#include "game/puzzle/pieces/AddScorePiece.h"
#include "game/puzzle/pieces/KeyPiece.h"
#include "game/puzzle/stage/AddScorePieceData.h"
#include "game/puzzle/stage/AppearPieceData.h"
#include "game/puzzle/stage/HPRecoveryPieceData.h"
#include "game/puzzle/stage/KeyPieceData.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/turn/PuzzlePanel.h"

#include <algorithm>

LateAppearCounter::LateAppearCounter(std::vector<BornPointGrid*> bornPoints, bool isCatPuzzle)
    : bornPointGrids(std::move(bornPoints)), isCatPuzzle_(isCatPuzzle) {
    // These counts are static and outlive a board, so they must be cleared here.
    KeyPiece::KeyCount = 0;
    AddScorePiece::ValueNowAppear = 0;
}

bool LateAppearCounter::IsLateAppearPiece(const PieceData* pd) {
    const auto* a = dynamic_cast<const AppearPieceData*>(pd);
    return a && a->AppearPieceCount > 0;
}

void LateAppearCounter::Add(std::shared_ptr<AppearPieceData> record) {
    if (record && IsLateAppearPiece(record.get())) appearPieceDatas.push_back(std::move(record));
}

bool LateAppearCounter::IsAppearCode(PieceDataType code) {
    switch (code) {
        case PieceDataType::HPRecoveryPiece:
        case PieceDataType::Key_1:
        case PieceDataType::Key_2:
        case PieceDataType::Key_3:
        case PieceDataType::AddScore: return true;
        default: return false;
    }
}

void LateAppearCounter::GetLateAppearPieceData(const PuzzleStageData& stageData) {
    for (const auto& [index, codes] : stageData.DeployDatas) {
        // Making a cell's records draws its colour: only cells that may hold a late record
        // are made, so a stage without any plays the same random pieces as before.
        if (std::none_of(codes.begin(), codes.end(), IsAppearCode)) continue;
        bool isNoPiece = false;
        // The static cast is valid because IsLateAppearPiece has just proved the type by
        // dynamic_cast.
        for (auto& pd : stageData.GetPieceData(index, isNoPiece))
            if (IsLateAppearPiece(pd.get())) Add(std::static_pointer_cast<AppearPieceData>(pd));
    }
}

// Outside a cat puzzle, counting goes on only while fewer than 2 keys are counted and a key record
// still waits. Looping records therefore stop advancing too once the last key is queued.
bool LateAppearCounter::IsCounting() const {
    if (isCatPuzzle_) return true;
    if (KeyPiece::KeyCount >= 2) return false;
    return std::any_of(appearPieceDatas.begin(), appearPieceDatas.end(),
                       [](const auto& r) { return r && r->PieceType() == PieceType::Key; });
}

void LateAppearCounter::DeleteOnePiece() {
    if (!IsCounting()) return;
    ++deletePieceCount;
    ++deletePieceCount_Loop;
    // Records that come once are checked first, so they queue ahead of a looping record due on the
    // same deletion.
    CheckCount();
    CheckCount_Loop();
}

void LateAppearCounter::CheckCount() {
    for (auto it = appearPieceDatas.begin(); it != appearPieceDatas.end();) {
        const auto& r = *it;
        // The tally is never reset here: counts of 20 and 30 come due at the 20th and 30th counted
        // deletions.
        if (!r->IsLoop && r->AppearPieceCount <= deletePieceCount) {
            AppearNow.push_back(r);
            it = appearPieceDatas.erase(it);
        } else {
            ++it;
        }
    }
}

// Has a side effect: a yes for a limited add-score record also takes its place in ValueNowAppear.
// Call it only when the record will really be queued. A MaxAppearSameTime of 0 means no limit and
// counts nothing.
bool LateAppearCounter::IsCanAppear(const AppearPieceData& record) {
    if (record.PieceType() != PieceType::AddScore) return true;
    if (PuzzlePanel::IsInLastBonus && !record.IsCanAppearInLastBonus) return false;
    if (record.MaxAppearSameTime == 0) return true;
    if (AddScorePiece::ValueNowAppear >= record.MaxAppearSameTime) return false;
    ++AddScorePiece::ValueNowAppear;
    return true;
}

void LateAppearCounter::CheckCount_Loop() {
    for (const auto& r : appearPieceDatas) {
        // IsCanAppear must stay last, so that a place is taken only by a record that is due. A
        // refused record leaves the tally running: with an add-score at 20 refused, the tally can
        // reach 40 and queue a heart.
        if (!r->IsLoop || r->AppearPieceCount > deletePieceCount_Loop || !IsCanAppear(*r)) continue;
        AppearNow.push_back(Copy(r));
        deletePieceCount_Loop = 0;
        // One looping record at most per deletion; the reset tally is shared, so the others start
        // again as well.
        return;
    }
}

std::shared_ptr<AppearPieceData> LateAppearCounter::Copy(const std::shared_ptr<AppearPieceData>& r) {
    // The concrete type is tested so that the copy keeps its subclass and fields such as
    // valueAddScore.
    if (const auto* a = dynamic_cast<const AddScorePieceData*>(r.get())) return std::make_shared<AddScorePieceData>(*a);
    if (const auto* h = dynamic_cast<const HPRecoveryPieceData*>(r.get()))
        return std::make_shared<HPRecoveryPieceData>(*h);
    if (const auto* k = dynamic_cast<const KeyPieceData*>(r.get())) return std::make_shared<KeyPieceData>(*k);
    return std::make_shared<AppearPieceData>(*r);
}

// A queued record replaces the given one, which is dropped; each call takes one from the front.
std::shared_ptr<PieceData> LateAppearCounter::CheckKey(std::shared_ptr<PieceData> pd) {
    if (AppearNow.empty()) return pd;
    std::shared_ptr<PieceData> next = AppearNow.front();
    AppearNow.pop_front();
    return next;
}

void LateAppearCounter::ResetCountLoop() {
    engine::Log::Info("loop reset");
    deletePieceCount_Loop = 0;
}
