/*
 * Checks the typed address, password and confirmation on the device, and sends the registration
 * only if all three pass. On success the answer stores the account through TransferAccount and
 * closes this window, leaving a follow-up that opens the registered-account window with the same
 * values. A refusal shows an error dialog and leaves the form open. The answer may arrive after
 * the window is gone, so it works on captured copies and asks its reference for the window.
 */
#include "game/framework/scenes/TitleTransferMailCreateWindow.h"

#include "engine/text/Localization.h"
#include "game/data/requests/Connections.h"
#include "game/data/store/DataManager.h"
#include "game/framework/scenes/TitleTransferMailWindow.h"
#include "game/framework/scenes/TransferAccount.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"

LUMORA_REGISTER(TitleTransferMailCreateWindow);

using engine::text::Localization;

TitleTransferMailCreateWindow::TitleTransferMailCreateWindow()
    : MSG_CAUTION_MAIL_NON(Localization::Get("メールアドレスを入力してください")),
      MSG_CAUTION_PASSWD_NON(Localization::Get("パスワードを入力してください")),
      MSG_CAUTION_PASSWD_MISS(Localization::Get("パスワードは6 12文字で設定してください")),
      MSG_CAUTION_PASSWD_CONFIRM_MISS(Localization::Get("1回目の入力内容と一致しません")),
      TITLE_FAIL(Localization::Get("引継コード登録エラー")),
      TEXT_FAIL(Localization::Get("パスワードは英字と数字いずれも含めて6 12文字で入力してください")) {}

void TitleTransferMailCreateWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    for (auto* label : {txtCautionMail.get(), txtCautionPasswd.get(), txtCautionPasswdConfirm.get()})
        if (label) label->text.clear();
    WindowBase::OnOpenBeforeAni(p);
}

void TitleTransferMailCreateWindow::OnClick_OK() {
    if (isSending_) return;
    const std::string mail = Typed(fieldMail);
    const std::string passwd = Typed(fieldPasswd);
    const std::string confirm = Typed(fieldPasswdConfirm);

    // Empty is tested first because the length test would reject it too, with the less fitting
    // message. "abcde" has 5 characters, under the minimum of 6, and gets the length caution.
    std::string passwdCaution;
    if (passwd.empty()) passwdCaution = MSG_CAUTION_PASSWD_NON;
    else if (!TransferAccount::IsPasswdLengthOk(passwd)) passwdCaution = MSG_CAUTION_PASSWD_MISS;
    // ShowCaution stands left of || in the next two steps so that it runs even when stop is
    // already true; otherwise a later label would keep an outdated caution. With everything empty,
    // confirm equals passwd, so only the address and password are cautioned.
    bool stop = ShowCaution(txtCautionMail.get(), mail.empty() ? MSG_CAUTION_MAIL_NON : "");
    stop = ShowCaution(txtCautionPasswd.get(), passwdCaution) || stop;
    stop = ShowCaution(txtCautionPasswdConfirm.get(), confirm != passwd ? MSG_CAUTION_PASSWD_CONFIRM_MISS : "") || stop;
    if (stop) return;
    if (DataManager::Instance()->IsUseLocalData()) return;

    // Set before the request, so that an answer delivered during the call can still reset it.
    isSending_ = true;
    engine::Ref<TitleTransferMailCreateWindow> self(this);
    Connections().RequestTransferAccountCreate(mail, passwd, confirm, [self, mail, passwd](bool ok, bool isError) {
        TitleTransferMailCreateWindow* w = self.get();
        if (w) w->isSending_ = false;
        if (isError) return;
        if (ok) {
            // The account exists on the server now: remember it even if the window is gone.
            TransferAccount::SetMail(mail);
            TransferAccount::SetPassword(passwd);
            if (!w) return;
            w->NewOnCloseAniEnd = [mail, passwd] {
                if (BaseUIManager* ui = BaseUIManager::Instance())
                    ui->Open<TitleTransferMailWindow>(std::make_shared<ToTransferMailWindowPara>(mail, passwd));
            };
            w->CloseWindow();
            return;
        }
        // The dialog's texts are members of the window, so without it nothing can be shown.
        if (!w) return;
        if (BaseUIManager* ui = BaseUIManager::Instance())
            ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(w->TITLE_FAIL, w->TEXT_FAIL,
                                                                    TextWindowType::ButtonOK, NoParameterDel{}));
    });
}
