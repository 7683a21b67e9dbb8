#pragma once
// The mission panel of the main puzzle window: one row per clear target, counting each
// deleted piece against the first open row of its target.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/puzzle/PieceColor.h"
#include "game/puzzle/stage/DeleteTarget.h"

#include <vector>

class ClearMissionView;
class MissionTargetItem;
class PieceData;
class PuzzleStageData;

class MissionView : public engine::Behaviour {
public:
    engine::Ref<ClearMissionView> clearMissionView;

    void SetMission(const PuzzleStageData* data);
    std::vector<MissionTargetItem*> MissionTargetItemList() const;
    void SetValue(DeleteTarget target, int value);
    void AddValue(DeleteTarget target, int value);
    void OnDeletePiece(const PieceData& pd);
    void OnDeleteNormalPiece(PieceColor color);
    void OnDeleteGimic(const PieceData& pd);
    bool IsAllMissionComplete();
    void ClearAllMissionImmediate();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("clearMissionView", clearMissionView);
    }

private:
    MissionTargetItem* OpenRow(DeleteTarget target) const;
    bool isAllMissionComplete = false;
};
