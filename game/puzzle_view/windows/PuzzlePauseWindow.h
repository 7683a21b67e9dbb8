#pragma once
// The pause window: the missions still open, and continue, restart or back to the island.
// The play stands still while it is shown.
#include "game/framework/ui/WindowBase.h"

class PuzzlePauseWindow : public WindowBase {
public:
    static constexpr const char* PATH_ITEM = "UI/Widget/LeftTargetItem";

    engine::Ref<engine::Transform> missions;

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;
    void OnClick_Continue();
    void OnClick_Restart();
    void OnClick_Map();

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("missions", missions);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Continue", &PuzzlePauseWindow::OnClick_Continue);
        m("OnClick_Restart", &PuzzlePauseWindow::OnClick_Restart);
        m("OnClick_Map", &PuzzlePauseWindow::OnClick_Map);
    }

private:
    // What runs once the window is gone: nothing, or the fade and a scene change.
    NoParameterDel afterClose_;
};
