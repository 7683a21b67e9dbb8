#pragma once
// The second age question before the first coin purchase. OK answers yes; the no button,
// the close button and the back key answer no. The answer goes to the parameter's
// OnBoolCloseAniEnd after the window has closed.
#include "game/framework/ui/WindowBase.h"
#include "game/services/ToAgeConfirmWindowPara.h"

class AgeConfirmWindow : public WindowBase {
public:
    std::shared_ptr<ToAgeConfirmWindowPara> para;
    bool isYes = false;

    void OnClick_OK();
    void OnClick_No();
    void OnClick_Close();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;
    void OnClickBackButton() override;

    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_OK", &AgeConfirmWindow::OnClick_OK);
        m("OnClick_No", &AgeConfirmWindow::OnClick_No);
        m("OnClick_Close", &AgeConfirmWindow::OnClick_Close);
    }
};
