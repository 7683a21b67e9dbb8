#pragma once
// The new device's choice of how to take an account over: by mail or by the social network.
#include "game/framework/ui/WindowBase.h"
#include "game/services/SNSConnect.h"

class TitleSucceedDataWindow : public WindowBase {
public:
    std::shared_ptr<SNSConnect> connect;

    void OnClick_Address();
    void OnClick_Facebook();
    void OnClick_Twitter();
    void OnClick_Close();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;

    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Address", &TitleSucceedDataWindow::OnClick_Address);
        m("OnClick_Facebook", &TitleSucceedDataWindow::OnClick_Facebook);
        m("OnClick_Twitter", &TitleSucceedDataWindow::OnClick_Twitter);
        m("OnClick_Close", &TitleSucceedDataWindow::OnClick_Close);
    }
};
