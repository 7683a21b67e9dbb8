#pragma once
// The transfer menu of the title: move this device's account away, or take one over.
// Without a user on this device only the take-over is offered.
#include "engine/ui/Button.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/ui/WindowBase.h"

class TitleTransferDataWindow : public WindowBase {
public:
    engine::Ref<engine::GameObject> objCover;  // over the move button
    engine::Ref<engine::Button> btnMoveData;
    NoParameterDel m_NewOnCloseAniEnd;

    void OnClick_MoveData();
    void OnClick_SucceedData();
    void OnClick_Close();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("objCover", objCover);
        v("btnMoveData", btnMoveData);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_MoveData", &TitleTransferDataWindow::OnClick_MoveData);
        m("OnClick_SucceedData", &TitleTransferDataWindow::OnClick_SucceedData);
        m("OnClick_Close", &TitleTransferDataWindow::OnClick_Close);
    }
};
