#pragma once
// The registered transfer account: the address, and a fixed mask in place of the password.
#include "game/framework/scenes/TransferWindowBase.h"
#include "game/framework/ui/params/ToTransferMailChangeWindowPara.h"
#include "game/framework/ui/params/ToTransferMailWindowPara.h"

class TitleTransferMailWindow : public TransferWindowBase {
public:
    // Shown for any password: it tells nothing of it, not even its length.
    static constexpr const char* PASSWD_MASK = "********";

    engine::Ref<engine::Text> txtMail;
    engine::Ref<engine::Text> txtPasswd;
    std::shared_ptr<ToTransferMailWindowPara> m_Para;
    NoParameterDel newOnCloseAniEnd;

    void OnClick_ChangeMail();
    void OnClick_ChangePasswd();
    void OnClick_Contact();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("txtMail", txtMail);
        v("txtPasswd", txtPasswd);
    }
    static void Methods(auto& m) {
        TransferWindowBase::Methods(m);
        m("OnClick_ChangeMail", &TitleTransferMailWindow::OnClick_ChangeMail);
        m("OnClick_ChangePasswd", &TitleTransferMailWindow::OnClick_ChangePasswd);
        m("OnClick_Contact", &TitleTransferMailWindow::OnClick_Contact);
    }

protected:
    NoParameterDel& FollowUp() override { return newOnCloseAniEnd; }

private:
    void OpenChange(ToTransferMailChangeWindowPara::TypeChangeTransfer type);
};
