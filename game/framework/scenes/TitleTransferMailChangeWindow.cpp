/*
 * Changes the address or the password of the transfer account in a single window. OnOpenBeforeAni
 * takes the type and the registered values from the parameter, and OnClick_OK picks ChangeMail or
 * ChangePasswd by that type. Both run the typed values through CheckInput, send a request when no
 * caution came up, and on success store the new value in TransferAccount, then close the window
 * with TitleTransferMailWindow as the follow-up. isSending_ is held from the request to its
 * answer.
 */
#include "game/framework/scenes/TitleTransferMailChangeWindow.h"

#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "game/data/requests/Connections.h"
#include "game/data/store/DataManager.h"
#include "game/framework/scenes/TitleTransferMailWindow.h"
#include "game/framework/scenes/TransferAccount.h"
#include "game/framework/ui/BaseUIManager.h"

LUMORA_REGISTER(TitleTransferMailChangeWindow);

using engine::text::Localization;

TitleTransferMailChangeWindow::TitleTransferMailChangeWindow()
    : MSG_CAUTION_MAIL_NON(Localization::Get("メールアドレスを入力してください")),
      MSG_CAUTION_PASSWD_NON(Localization::Get("パスワードを入力してください")),
      MSG_CAUTION_PASSWD_MISS(Localization::Get("パスワードは6 12文字で設定してください")),
      MSG_CAUTION_PASSWD_CONFIRM_MISS(Localization::Get("1回目の入力内容と一致しません")),
      TEXT_CHANGE_MAIL(Localization::Get("メールアドレスを変更します")),
      TEXT_CHANGE_PASSWD(Localization::Get("パスワードを変更します")),
      MSG_CAUTION_OLD_MAIL_MISS(Localization::Get("登録済のメールアドレスと一致しません")),
      MSG_CAUTION_NEW_MAIL_MISS(Localization::Get("新しいメールアドレスを入力してください")),
      MSG_CAUTION_OLD_PASSWD_MISS(Localization::Get("登録済のパスワードと一致しません")),
      MSG_CAUTION_NEW_PASSWD_MISS(Localization::Get("新しいパスワードを入力してください")) {}

void TitleTransferMailChangeWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    m_Para = std::dynamic_pointer_cast<ToTransferMailChangeWindowPara>(p);
    // The cast gives null for a missing parameter as well as for one of another type. The window
    // then changes the address, using the stored account values.
    if (!m_Para)
        m_Para = std::make_shared<ToTransferMailChangeWindowPara>(TypeChangeTransfer::Mail, TransferAccount::Mail(),
                                                                  TransferAccount::Password());
    // The enum value serves as the index into listInputFields, so the order of the list must match
    // the enum. For any other value all groups are hidden.
    const int shown = static_cast<int>(m_Para->Type);
    for (size_t i = 0; i < listInputFields.size(); ++i)
        if (listInputFields[i]) listInputFields[i]->SetActive(static_cast<int>(i) == shown);
    switch (m_Para->Type) {
        case TypeChangeTransfer::Mail:
            if (txtChange) txtChange->text = TEXT_CHANGE_MAIL;
            break;
        case TypeChangeTransfer::Passwd:
            if (txtChange) txtChange->text = TEXT_CHANGE_PASSWD;
            break;
        default: engine::Log::Error("Can Change Only Mail and Passwd!"); break;
    }
    // Removes cautions that an earlier opening may have left behind.
    for (auto* label : {txtCautionMailOld.get(), txtCautionMailNew.get(), txtCautionPasswdOld.get(),
                        txtCautionPasswdNew.get(), txtCautionPasswdConfirm.get()})
        if (label) label->text.clear();
    WindowBase::OnOpenBeforeAni(p);
}

// Checks in two stages, first for empty input and password length, then against the registered
// values, so an empty old password asks for input and does not report a mismatch. PasswdConfirm
// skips the first stage: an empty confirmation passes only while the new password is empty too,
// and the PasswdNew check reports that case.
std::string TitleTransferMailChangeWindow::CheckInput(TypeCheckTransfer type, const std::string& input) const {
    switch (type) {
        case TypeCheckTransfer::MailNew:
        case TypeCheckTransfer::MailOld:
            if (input.empty()) return MSG_CAUTION_MAIL_NON;
            break;
        case TypeCheckTransfer::PasswdNew:
        case TypeCheckTransfer::PasswdOld:
            if (input.empty()) return MSG_CAUTION_PASSWD_NON;
            if (!TransferAccount::IsPasswdLengthOk(input)) return MSG_CAUTION_PASSWD_MISS;
            break;
        default: break;
    }
    // Without a parameter both registered values are empty, so any typed old value is a mismatch.
    const std::string registeredMail = m_Para ? m_Para->Mail : std::string();
    const std::string registeredPasswd = m_Para ? m_Para->Passwd : std::string();
    switch (type) {
        case TypeCheckTransfer::MailNew:
            if (input == registeredMail) return MSG_CAUTION_NEW_MAIL_MISS;
            break;
        case TypeCheckTransfer::MailOld:
            if (input != registeredMail) return MSG_CAUTION_OLD_MAIL_MISS;
            break;
        case TypeCheckTransfer::PasswdNew:
            if (input == registeredPasswd) return MSG_CAUTION_NEW_PASSWD_MISS;
            break;
        case TypeCheckTransfer::PasswdOld:
            if (input != registeredPasswd) return MSG_CAUTION_OLD_PASSWD_MISS;
            break;
        case TypeCheckTransfer::PasswdConfirm:
            if (input != Typed(fieldPasswdNew)) return MSG_CAUTION_PASSWD_CONFIRM_MISS;
            break;
        default: break;
    }
    return {};
}

void TitleTransferMailChangeWindow::OnClick_OK() {
    // Ignores further taps while a request is running, and taps before the first opening has set
    // m_Para.
    if (isSending_ || !m_Para) return;
    if (m_Para->Type == TypeChangeTransfer::Mail) ChangeMail();
    else if (m_Para->Type == TypeChangeTransfer::Passwd) ChangePasswd();
}

void TitleTransferMailChangeWindow::ChangeMail() {
    const std::string before = Typed(fieldMailOld);
    const std::string mail = Typed(fieldMailNew);
    bool stop = ShowCaution(txtCautionMailOld.get(), CheckInput(TypeCheckTransfer::MailOld, before));
    // The call stands to the left of the ||, so it runs even if the first check failed, and both
    // labels are brought up to date by one tap. With the operands swapped, a wrong old address
    // would hide the caution for the new one.
    stop = ShowCaution(txtCautionMailNew.get(), CheckInput(TypeCheckTransfer::MailNew, mail)) || stop;
    // With local data nothing is sent and the window stays open.
    if (stop || DataManager::Instance()->IsUseLocalData()) return;

    // Copied because the answer may arrive when the window and its parameter are gone.
    const std::string passwd = m_Para->Passwd;
    isSending_ = true;
    engine::Ref<TitleTransferMailChangeWindow> self(this);
    Connections().RequestTransferAccountEdit(mail, before, passwd, [self, mail, passwd](bool ok, bool isError) {
        TitleTransferMailChangeWindow* w = self.get();
        // Released before the result is looked at, so the player can try again after a failure.
        if (w) w->isSending_ = false;
        if (!ok || isError) return;
        // Stored before the window is tested, so an accepted address is kept even if the window no
        // longer exists.
        TransferAccount::SetMail(mail);
        if (!w) return;
        w->m_NewOnCloseAniEnd = [mail, passwd] {
            if (BaseUIManager* ui = BaseUIManager::Instance())
                ui->Open<TitleTransferMailWindow>(std::make_shared<ToTransferMailWindowPara>(mail, passwd));
        };
        w->CloseWindow();
    });
}

void TitleTransferMailChangeWindow::ChangePasswd() {
    const std::string before = Typed(fieldPasswdOld);
    const std::string passwd = Typed(fieldPasswdNew);
    const std::string confirm = Typed(fieldPasswdConfirm);
    bool stop = ShowCaution(txtCautionPasswdOld.get(), CheckInput(TypeCheckTransfer::PasswdOld, before));
    stop = ShowCaution(txtCautionPasswdNew.get(), CheckInput(TypeCheckTransfer::PasswdNew, passwd)) || stop;
    // The confirmation is compared with the text in the new password field, not with the
    // registered password.
    stop = ShowCaution(txtCautionPasswdConfirm.get(), CheckInput(TypeCheckTransfer::PasswdConfirm, confirm)) || stop;
    if (stop || DataManager::Instance()->IsUseLocalData()) return;

    const std::string mail = m_Para->Mail;
    isSending_ = true;
    engine::Ref<TitleTransferMailChangeWindow> self(this);
    // The new password and its confirmation come first and the current one last. All three are
    // strings, so the compiler would not notice a swapped order.
    Connections().RequestTransferPasswdEdit(passwd, confirm, before, [self, mail, passwd](bool ok, bool isError) {
        TitleTransferMailChangeWindow* w = self.get();
        if (w) w->isSending_ = false;
        if (!ok || isError) return;
        TransferAccount::SetPassword(passwd);
        if (!w) return;
        // The next window gets the unchanged address and the new password, since m_Para still
        // holds the old one.
        w->m_NewOnCloseAniEnd = [mail, passwd] {
            if (BaseUIManager* ui = BaseUIManager::Instance())
                ui->Open<TitleTransferMailWindow>(std::make_shared<ToTransferMailWindowPara>(mail, passwd));
        };
        w->CloseWindow();
    });
}
