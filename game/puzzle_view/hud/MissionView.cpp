/*
 * Turns deleted pieces into progress on the mission rows. SetMission builds the row view and has
 * it make the rows; each deletion is then mapped to a target, and OpenRow finds the row that takes
 * it. Deletions without a target or an open row are dropped.
 */
#include "game/puzzle_view/hud/MissionView.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/puzzle/stage/ClearMission.h"
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle_view/hud/ClearMissionView.h"
#include "game/puzzle_view/hud/MissionTargetItem.h"

LUMORA_REGISTER(MissionView);

void MissionView::SetMission(const PuzzleStageData* data) {
    // The prefab is instantiated once; later calls fill the same view again. If it cannot be
    // loaded, the panel stays without rows.
    if (!clearMissionView) {
        if (auto prefab = engine::Resources::Load<engine::Prefab>("UI/ClearMissionView"))
            if (engine::GameObject* go = engine::Instantiate(*prefab, transform()))
                clearMissionView = go->GetComponent<ClearMissionView>();
    }
    if (!clearMissionView) return;
    clearMissionView->Init(data, transform());
    for (MissionTargetItem* row : clearMissionView->NowMissions) row->InitWhenPuzzleStart();
}

std::vector<MissionTargetItem*> MissionView::MissionTargetItemList() const {
    return clearMissionView ? clearMissionView->NowMissions : std::vector<MissionTargetItem*>{};
}

MissionTargetItem* MissionView::OpenRow(DeleteTarget target) const {
    // A cleared row is passed over, so two rows for the same target fill one after the other.
    for (MissionTargetItem* row : MissionTargetItemList())
        if (row && !row->IsClear() && row->targetData.deleteTarget == target) return row;
    return nullptr;
}

void MissionView::SetValue(DeleteTarget target, int value) {
    if (MissionTargetItem* row = OpenRow(target)) row->SetValue(value, true);
}

void MissionView::AddValue(DeleteTarget target, int value) {
    // Callers give the number deleted, while rows count what is left, hence the minus: 1 deleted
    // takes a row from 5 to 4.
    if (MissionTargetItem* row = OpenRow(target)) row->AddValue(-value, true);
}

void MissionView::OnDeletePiece(const PieceData& pd) {
    if (pd.PieceType() == PieceType::Normal) OnDeleteNormalPiece(pd.Color);
    else OnDeleteGimic(pd);
}

void MissionView::OnDeleteNormalPiece(PieceColor color) {
    if (auto t = ClearMission::ToDeleteTarget(color)) AddValue(*t, 1);
}

void MissionView::OnDeleteGimic(const PieceData& pd) {
    if (auto t = ClearMission::ToDeleteTarget(pd)) AddValue(*t, 1);
}

bool MissionView::IsAllMissionComplete() {
    if (isAllMissionComplete) return true;
    if (!clearMissionView) return false;
    for (MissionTargetItem* row : clearMissionView->NowMissions)
        if (row && !row->IsClear()) return false;
    // Remembered from here on, so a row that changes later does not undo the completion.
    isAllMissionComplete = true;
    return true;
}

void MissionView::ClearAllMissionImmediate() {
    for (MissionTargetItem* row : MissionTargetItemList())
        if (row) row->ClearImmediate();
}
