/*
 * Puts items on chosen cells in two steps: Phase_Prepare collects, marks and lifts the targets,
 * and Phase_Action clears each cell and fills it with what GetItemData returns. Subclasses change
 * the choice of cells or the item.
 */
#include "game/puzzle_view/skills/SupSkillItemDeploy.h"

#include "engine/core/Log.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/NormalPiece2.h"
#include "game/puzzle/stage/ApplePieceData.h"
#include "game/puzzle/stage/PieceData.h"

void SupSkillItemDeploy::Phase_Prepare() {
    targetIndexs = GetRandomIndexOutsideTheBoard(data.Param2);
    const int found = static_cast<int>(targetIndexs.size());
    // Makes up the shortage from normal pieces: with Param2 at 5 and 3 free cells found, 2 pieces
    // are added. The total can still stay below Param2.
    if (found < data.Param2)
        for (auto& i : GetRandomIndexInTheBoard(data.Param2 - found)) targetIndexs.push_back(i);
    PlaySelectEffect(targetIndexs);
    ChangePieceLayer(false, targetIndexs);
}

engine::Routine SupSkillItemDeploy::Phase_Action() {
    co_await engine::WaitForSeconds(0.45f);
    ChangePieceLayer(true, targetIndexs);
    for (const engine::Vector2& index : targetIndexs) {
        PiecePool* pool = piecePool();
        if (!pool) co_return;
        BasePiece2* piece = pool->GetPiece(index);
        auto* normal = dynamic_cast<NormalPiece2*>(piece);
        // The colour is read before the delete. A cell without a normal piece, such as a free
        // off-field one, gets a random colour.
        const PieceColor color = normal ? normal->PieceColor() : PiecePool::GetRandomPieceColor();
        if (piece) pool->DeletePiece(index, false, DamgeSource::Skill, true);
        if (auto pd = GetItemData(color)) pool->AddPiece(index, pd, false);
    }
}

std::shared_ptr<PieceData> SupSkillItemDeploy::GetItemData(PieceColor) {
    if (data.Param1 == 1) return std::make_shared<ApplePieceData>(data.Param3, PieceType::Apple, 1);
    if (data.Param1 == 2) return std::make_shared<ApplePieceData>(data.Param3, PieceType::AppleBlue, 1);
    engine::Log::Error("SupSkillItemDeploy error :  not support Param1 == " + std::to_string(data.Param1));
    // An unsupported Param1 is logged and still yields a normal piece, so the cleared cell is not
    // left empty.
    return std::make_shared<PieceData>(PieceType::Normal, PieceColor::Color06);
}
