#pragma once
// The transfer menu of the title: move this device's account away, or take one over.
// Without a user on this device only the take-over is offered.
#include "engine/ui/Button.h"
#include "game/framework/scenes/TransferWindowBase.h"

class TitleTransferDataWindow : public TransferWindowBase {
public:
    engine::Ref<engine::GameObject> objCover;  // over the move button
    engine::Ref<engine::Button> btnMoveData;
    NoParameterDel m_NewOnCloseAniEnd;

    void OnClick_MoveData();
    void OnClick_SucceedData();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("objCover", objCover);
        v("btnMoveData", btnMoveData);
    }
    static void Methods(auto& m) {
        TransferWindowBase::Methods(m);
        m("OnClick_MoveData", &TitleTransferDataWindow::OnClick_MoveData);
        m("OnClick_SucceedData", &TitleTransferDataWindow::OnClick_SucceedData);
    }

protected:
    NoParameterDel& FollowUp() override { return m_NewOnCloseAniEnd; }
};
