#pragma once
// The stage-start window: the clear missions before the play (after the stage label in a
// publisher event); it closes by itself 1.2 s after the missions appear, or on a tap.
#include "game/puzzle_view/hud/StageInfo.h"
#include "game/puzzle_view/hud/ClearMissionView.h"
#include "engine/assets/Prefab.h"
#include "game/framework/ui/WindowBase.h"

#include <memory>

class ClearMissionView;
class StageInfo;

class PuzzleStartWindow : public WindowBase {
public:
    std::shared_ptr<engine::Prefab> ClearMissionViewPrefab;
    engine::Ref<ClearMissionView> clearMissionView;
    engine::Ref<StageInfo> myStageinfo;
    float CloseTime = 1.2f;
    bool myIsEnableCloseTimer = false;

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnOpenAniEnd() override;
    void Update() override;
    void OnClick_Start();

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("ClearMissionViewPrefab", ClearMissionViewPrefab);
        v("myStageinfo", myStageinfo);
        v("CloseTime", CloseTime);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Start", &PuzzleStartWindow::OnClick_Start);
    }

private:
    void ShowMissions();
    void RefreshDisplayTexts();
};
