#pragma once
// The list of mission rows: one per target of the stage, a score row for a score target.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
class Transform;
}
class MissionTargetItem;
class PuzzleStageData;
class ScoreMissionTargetItem;

class ClearMissionView : public engine::Behaviour {
public:
    engine::Ref<ScoreMissionTargetItem> scoreMission;
    engine::Ref<MissionTargetItem> normalMission;
    std::vector<MissionTargetItem*> NowMissions;
    const PuzzleStageData* sData = nullptr;

    void Init(const PuzzleStageData* data, engine::Transform* parent);
    void Clear();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("scoreMission", scoreMission);
        v("normalMission", normalMission);
    }
};
