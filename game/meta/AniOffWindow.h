#pragma once
// The two animation-off switches: still pictures in place of animated characters in
// stories and in puzzles. Each tap flips one device flag, shows it and, unless opened
// for local use only, reports both flags to the server.
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/WindowBase.h"

#include <memory>

class AniOffWindow : public WindowBase {
public:
    engine::Ref<engine::Text> btnADVTxt;
    engine::Ref<engine::Text> btnPuzzleTxt;
    engine::Ref<engine::Image> btnADV;
    engine::Ref<engine::Image> btnPuzzle;
    // The button pictures for a mode that is switched on and off.
    std::shared_ptr<engine::Sprite> on;
    std::shared_ptr<engine::Sprite> off;
    bool isLocalConnection = false;

    void OnClick_ADV();
    void OnClick_Puzzle();
    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("btnADVTxt", btnADVTxt);
        v("btnPuzzleTxt", btnPuzzleTxt);
        v("btnADV", btnADV);
        v("btnPuzzle", btnPuzzle);
        v("on", on);
        v("off", off);
        v("isLocalConnection", isLocalConnection);
    }

    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_ADV", &AniOffWindow::OnClick_ADV);
        m("OnClick_Puzzle", &AniOffWindow::OnClick_Puzzle);
    }

private:
    void ShowState();
    void Report();
};
