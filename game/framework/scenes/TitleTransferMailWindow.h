#pragma once
// The registered transfer account: the address, and a fixed mask in place of the password.
#include "engine/ui/Text.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/ui/WindowBase.h"
#include "game/framework/ui/params/ToTransferMailChangeWindowPara.h"
#include "game/framework/ui/params/ToTransferMailWindowPara.h"

class TitleTransferMailWindow : public WindowBase {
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
    void OnClick_Close();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("txtMail", txtMail);
        v("txtPasswd", txtPasswd);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_ChangeMail", &TitleTransferMailWindow::OnClick_ChangeMail);
        m("OnClick_ChangePasswd", &TitleTransferMailWindow::OnClick_ChangePasswd);
        m("OnClick_Contact", &TitleTransferMailWindow::OnClick_Contact);
        m("OnClick_Close", &TitleTransferMailWindow::OnClick_Close);
    }

private:
    void OpenChange(ToTransferMailChangeWindowPara::TypeChangeTransfer type);
};
