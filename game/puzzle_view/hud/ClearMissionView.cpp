/*
 * Builds the list of clear targets by copying a template row for each one. Init places the view,
 * hides the templates and fills NowMissions; Clear destroys those rows again. To build the list
 * anew, call Clear before Init.
 */
#include "game/puzzle_view/hud/ClearMissionView.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle_view/hud/ScoreMissionTargetItem.h"

LUMORA_REGISTER(ClearMissionView);

void ClearMissionView::Init(const PuzzleStageData* data, engine::Transform* parent) {
    sData = data;
    if (parent) transform()->SetParent(parent, false);
    transform()->SetLocalScale(engine::Vector3(1));
    transform()->SetLocalPosition(engine::Vector3(0));
    if (scoreMission) scoreMission->gameObject()->SetActive(false);
    if (normalMission) normalMission->gameObject()->SetActive(false);
    // Empties only the list; the row objects of an earlier Init would stay in the scene.
    NowMissions.clear();
    // Without stage data the view is placed but has no rows.
    if (!data) return;
    for (const TargetData& t : data->ClearMission.DeleteTargets) {
        // Score targets have their own template, and all others share the normal one. A target
        // whose template is not set gets no row.
        MissionTargetItem* tpl = t.deleteTarget == DeleteTarget::Score ? static_cast<MissionTargetItem*>(scoreMission.get())
                                                                       : normalMission.get();
        if (!tpl) continue;
        engine::GameObject* copy = engine::Instantiate(tpl->gameObject(), tpl->transform()->parent(), false);
        // Each copy gets its template's own place, so rows from one template start on top of each
        // other; nothing here spreads them out.
        copy->transform()->SetLocalPosition(tpl->transform()->localPosition());
        copy->transform()->SetLocalScale(tpl->transform()->localScale());
        copy->transform()->SetLocalRotation(tpl->transform()->localRotation());
        auto* row = copy->GetComponent<MissionTargetItem>();
        if (!row) continue;
        row->Init(t, data);
        NowMissions.push_back(row);
    }
}

void ClearMissionView::Clear() {
    for (MissionTargetItem* row : NowMissions)
        if (row) engine::Object::Destroy(row->gameObject());
    NowMissions.clear();
}
