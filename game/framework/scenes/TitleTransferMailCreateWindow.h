#pragma once
// Registers the mail transfer account: address, password and its confirmation, checked
// here first (each caution beside its field), then by the server.
#include "game/framework/scenes/TransferMailFormWindow.h"

class TitleTransferMailCreateWindow : public TransferMailFormWindow {
public:
    // With the address and password fields and their cautions: the confirmation's.
    engine::Ref<engine::InputField> fieldPasswdConfirm;
    engine::Ref<engine::Text> txtCautionPasswdConfirm;
    NoParameterDel NewOnCloseAniEnd;

    const std::string MSG_CAUTION_MAIL_NON;
    const std::string MSG_CAUTION_PASSWD_NON;
    const std::string MSG_CAUTION_PASSWD_MISS;
    const std::string MSG_CAUTION_PASSWD_CONFIRM_MISS;
    const std::string TITLE_FAIL;
    const std::string TEXT_FAIL;

    TitleTransferMailCreateWindow();

    void OnClick_OK();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;

    template <class V>
    void Fields(V& v) {
        TransferMailFormWindow::Fields(v);
        v("fieldPasswdConfirm", fieldPasswdConfirm);
        v("txtCautionPasswdConfirm", txtCautionPasswdConfirm);
    }
    static void Methods(auto& m) {
        TransferWindowBase::Methods(m);
        m("OnClick_OK", &TitleTransferMailCreateWindow::OnClick_OK);
    }

protected:
    NoParameterDel& FollowUp() override { return NewOnCloseAniEnd; }
};
