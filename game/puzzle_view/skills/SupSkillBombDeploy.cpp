/*
 * Picks normal pieces as targets and decides which bomb each one becomes, while the inherited
 * Phase_Action does the replacing.
 */
#include "game/puzzle_view/skills/SupSkillBombDeploy.h"

#include "engine/core/Log.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/stage/PieceData.h"

void SupSkillBombDeploy::Phase_Prepare() {
    targetIndexs = GetRandomIndexInTheBoard(data.Param2);
    PlaySelectEffect(targetIndexs);
    ChangePieceLayer(false, targetIndexs);
}

std::shared_ptr<PieceData> SupSkillBombDeploy::GetItemData(PieceColor pc) {
    int p = data.Param1;
    // The two draws are chained: a Param1 of 0 that draws 1 goes on to the second draw, which
    // settles on a line bomb.
    if (p == 0) p = Helper::RandomRange(1, 6);
    if (p == 1) p = Helper::RandomRange(2, 4);
    switch (p) {
        case 2: return std::make_shared<PieceData>(PieceType::Bomb_Stripe, pc);
        case 3: return std::make_shared<PieceData>(PieceType::Bomb_Border, pc);
        case 4: return std::make_shared<PieceData>(PieceType::Bomb_Wrapping, pc, 2);
        case 5: return std::make_shared<PieceData>(PieceType::Bomb_Color, pc);
        default: break;
    }
    // The null returned here makes Phase_Action add nothing to the cell it has just emptied.
    engine::Log::Error("SupSkillBombDeploy not support Param1 == " + std::to_string(data.Param1));
    return nullptr;
}
