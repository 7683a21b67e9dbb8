/*
 * Changes random normal pieces in two phases that share deletePieces. Phase_Prepare picks and
 * marks the targets and opens the caption; Phase_Action then replaces each one, so it depends on
 * Prepare having filled the list. GetPieceData translates the skill's parameters into the piece to
 * add.
 */
#include "game/puzzle_view/skills/EnemySkillPieceChange.h"

#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/NormalPiece2.h"
#include "game/puzzle/stage/ApplePieceData.h"
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle/stage/RockPieceData.h"

namespace {
const EnemySkillData& SkillOf(const std::shared_ptr<EnemyData>& d) {
    // Stands in when the enemy or its skill is null: Param2 is then 0, so no pieces are asked for.
    // Being static, it stays valid behind the returned reference.
    static const EnemySkillData none;
    return d && d->SkillData ? *d->SkillData : none;
}
}  // namespace

void EnemySkillPieceChange::Phase_Prepare() {
    const EnemySkillData& s = SkillOf(data);
    deletePieces = GetRandomCanDestroyNotBeCatchedNormalPieces(s.Param2, piecePool());
    PlaySelectEffect(deletePieces);
    ChangePieceLayer(false, deletePieces);
    ShowSkillWindow(s.Name);
}

std::shared_ptr<PieceData> EnemySkillPieceChange::GetPieceData(PieceColor pc) const {
    const EnemySkillData& s = SkillOf(data);
    // Param1 values 4, 5 and 6 give rocks built with 1, 2 and 3. An unlisted value gives a normal
    // piece of the colour passed in.
    switch (s.Param1) {
        case 1: return std::make_shared<ApplePieceData>(s.Param4, PieceType::Apple, 1);
        case 2: return std::make_shared<ApplePieceData>(0, PieceType::Apple, 1);
        case 3: return std::make_shared<PieceData>(PieceType::SmallRock, pc);
        case 4: return std::make_shared<RockPieceData>(false, 1);
        case 5: return std::make_shared<RockPieceData>(false, 2);
        case 6: return std::make_shared<RockPieceData>(false, 3);
        case 7: return std::make_shared<PieceData>(PieceType::Normal, static_cast<PieceColor>(s.Param3));
        default: return std::make_shared<PieceData>(PieceType::Normal, pc);
    }
}

engine::Routine EnemySkillPieceChange::Phase_Action() {
    ChangePieceLayer(true, deletePieces);
    for (auto& ref : deletePieces) {
        auto* piece = dynamic_cast<NormalPiece2*>(ref.get());
        PiecePool* pool = piecePool();
        // A target can vanish or stop being a normal piece between the phases; it is skipped and
        // the rest go on.
        if (!piece || !pool) continue;
        // Position and colour are taken before DeleteQuietly, since the piece may not be usable
        // afterwards.
        const engine::Vector2 index = piece->Index;
        auto pd = GetPieceData(piece->PieceColor());
        // A small rock is added without deleting the piece beneath it. Any other kind needs the
        // cell emptied first, so nothing is added when the deletion is refused.
        if (pd->PieceType() == PieceType::SmallRock) {
            pool->AddPiece(index, pd, true);
        } else if (DeleteQuietly(piece)) {
            pool->AddPiece(index, pd, false);
        }
    }
    co_await engine::WaitForSeconds(PuzzleBaseSetting::Get().StripeBorderBombDelete_Delay_Time);
}
