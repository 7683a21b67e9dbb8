/*
 * Holds the inputs, caution labels and texts of a window that edits one of two credentials,
 * together with the check of each input. OnOpenBeforeAni has to run first, since it sets m_Para,
 * which OnClick_OK needs and from which CheckInput reads the registered values.
 */
#pragma once
// Changes the address or the password of the transfer account: only the input group of
// the parameter's type is shown; the typed current value must match the registered one.
#include "engine/core/GameObject.h"
#include "game/framework/scenes/TransferWindowBase.h"
#include "game/framework/scenes/TypeCheckTransfer.h"
#include "game/framework/ui/params/ToTransferMailChangeWindowPara.h"

#include <vector>

class TitleTransferMailChangeWindow : public TransferWindowBase {
public:
    using TypeChangeTransfer = ToTransferMailChangeWindowPara::TypeChangeTransfer;

    // [0] the address fields, [1] the password fields.
    std::vector<engine::Ref<engine::GameObject>> listInputFields;
    // The "Old" fields take what the player types as the current value; the registered value
    // itself stays in m_Para.
    engine::Ref<engine::InputField> fieldMailOld;
    engine::Ref<engine::InputField> fieldMailNew;
    engine::Ref<engine::InputField> fieldPasswdOld;
    engine::Ref<engine::InputField> fieldPasswdNew;
    engine::Ref<engine::InputField> fieldPasswdConfirm;
    // One label for each input, filled with the result of CheckInput and emptied at each opening.
    engine::Ref<engine::Text> txtCautionMailOld;
    engine::Ref<engine::Text> txtCautionMailNew;
    engine::Ref<engine::Text> txtCautionPasswdOld;
    engine::Ref<engine::Text> txtCautionPasswdNew;
    engine::Ref<engine::Text> txtCautionPasswdConfirm;
    engine::Ref<engine::Text> txtChange;

    // The texts are const and set by the constructor, so they stay the same for the life of the
    // window.
    const std::string MSG_CAUTION_MAIL_NON;
    const std::string MSG_CAUTION_PASSWD_NON;
    const std::string MSG_CAUTION_PASSWD_MISS;
    const std::string MSG_CAUTION_PASSWD_CONFIRM_MISS;
    const std::string TEXT_CHANGE_MAIL;
    const std::string TEXT_CHANGE_PASSWD;
    const std::string MSG_CAUTION_OLD_MAIL_MISS;
    const std::string MSG_CAUTION_NEW_MAIL_MISS;
    const std::string MSG_CAUTION_OLD_PASSWD_MISS;
    const std::string MSG_CAUTION_NEW_PASSWD_MISS;

    // Null until the first opening; OnClick_OK does nothing while it is.
    std::shared_ptr<ToTransferMailChangeWindowPara> m_Para;
    // Filled by ChangeMail and ChangePasswd after the server has accepted the change.
    NoParameterDel m_NewOnCloseAniEnd;

    TitleTransferMailChangeWindow();

    // The caution for one input, "" when it passes (the password fields' confirmation is
    // checked against the typed new password).
    std::string CheckInput(TypeCheckTransfer type, const std::string& input) const;

    void OnClick_OK();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("listInputFields", listInputFields);
        v("fieldMailOld", fieldMailOld);
        v("fieldMailNew", fieldMailNew);
        v("fieldPasswdOld", fieldPasswdOld);
        v("fieldPasswdNew", fieldPasswdNew);
        v("fieldPasswdConfirm", fieldPasswdConfirm);
        v("txtCautionMailOld", txtCautionMailOld);
        v("txtCautionMailNew", txtCautionMailNew);
        v("txtCautionPasswdOld", txtCautionPasswdOld);
        v("txtCautionPasswdNew", txtCautionPasswdNew);
        v("txtCautionPasswdConfirm", txtCautionPasswdConfirm);
        v("txtChange", txtChange);
    }
    static void Methods(auto& m) {
        TransferWindowBase::Methods(m);
        m("OnClick_OK", &TitleTransferMailChangeWindow::OnClick_OK);
    }

protected:
    // Returns a reference, so the base class works on the field itself and not on a copy.
    NoParameterDel& FollowUp() override { return m_NewOnCloseAniEnd; }

private:
    // Both use m_Para without testing it, so they must be called through OnClick_OK, which does.
    void ChangeMail();
    void ChangePasswd();
};
