/*
 * Sends the typed address and password to the server and, when account data comes back, makes that
 * account the one on this device. The answer handler logs out a linked Facebook session, replaces
 * the local user, then stores the transfer address and password again. Two dialogs follow, after
 * the window closes or at once if it no longer exists. The replacement and the dialogs are static
 * functions, so they don't need a living window.
 */
#include "game/framework/scenes/TitleTransferMailInputWindow.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/data/net/CryptographicProtection.h"
#include "game/data/requests/Connections.h"
#include "game/data/store/DataManager.h"
#include "game/framework/scenes/TitleTransferSelectWindow.h"
#include "game/framework/scenes/TransferAccount.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"

LUMORA_REGISTER(TitleTransferMailInputWindow);

using engine::text::Localization;

void TitleTransferMailInputWindow::InitStaticTexts() {
    static bool done = false;
    // Both the constructor and ShowSucceedDialogs call this, so the texts are ready even when no
    // window of this class was ever built. Only the first call looks them up.
    if (done) return;
    done = true;
    TITLE_IN_COMMON = Localization::Get("データ引き継ぎ完了");
    TEXT_IN_COMMON = Localization::Get("引き継ぎが完了しました 引き続き ルモラ を お楽しみください");
    TITLE_IN_CAUTION = Localization::Get("注意");
    TEXT_IN_CAUTION = Localization::Get("{0}の設定は 引き続きご利用できます {1} {2}は 再設定をお願いします");
    TEXT_MAIL = Localization::Get("メール");
}

TitleTransferMailInputWindow::TitleTransferMailInputWindow()
    : TEXT_CAUTION_MAIL(Localization::Get("メールアドレスを入力してください")),
      TEXT_CAUTION_PASSWD(Localization::Get("パスワードを入力してください")) {
    InitStaticTexts();
}

void TitleTransferMailInputWindow::SucceedUserData(const TransferData& data) {
    // Read before anything is deleted and written back after the wipe, because the wipe clears
    // every preference. The new user is created last, so that neither deletion can touch it.
    const std::string uuid = CryptographicProtection::GetUUId();
    CryptographicProtection::DeleteUser();
    TransferAccount::WipeAllPreferences();
    CryptographicProtection::SetUUId(uuid);
    CryptographicProtection::CreateUser(data.user_id, data.crypted_user_id);
    engine::Log::Info("TitleTransferMailInputWindow: the account was taken over on this device");
}

void TitleTransferMailInputWindow::ShowSucceedDialogs(const std::string& caution) {
    InitStaticTexts();
    BaseUIManager* ui = BaseUIManager::Instance();
    if (!ui) return;
    // Runs as the callback of the completion notice, so the caution appears second. It looks the
    // manager up again instead of keeping the pointer, which may be outdated by the time the
    // player answers.
    auto askAgain = [caution] {
        BaseUIManager* m = BaseUIManager::Instance();
        if (!m) return;
        m->Open<TextWindow>(std::make_shared<ToTextWindowPara>(
            TITLE_IN_CAUTION, caution, TextWindowType::ButtonYesAndNo, BoolParameterDel([](bool yes) {
                if (!yes) return;
                if (BaseUIManager* u = BaseUIManager::Instance()) u->Open<TitleTransferSelectWindow>();
            })));
    };
    ui->Open<TextWindow>(
        std::make_shared<ToTextWindowPara>(TITLE_IN_COMMON, TEXT_IN_COMMON, TextWindowType::ButtonOK, askAgain));
}

void TitleTransferMailInputWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    if (txtCautionMail) txtCautionMail->text.clear();
    if (txtCautionPasswd) txtCautionPasswd->text.clear();
    // Each opening gets its own connection object. It is used here only to find and end a Facebook
    // link after the take-over, so Init is given no callback.
    connect = SNSConnect::Create();
    connect->Init(nullptr);
    WindowBase::OnOpenBeforeAni(p);
}

void TitleTransferMailInputWindow::OnClick_Yes() {
    if (isSending_) return;
    m_Mail = fieldMail ? fieldMail->text() : std::string();
    m_Passwd = fieldPasswd ? fieldPasswd->text() : std::string();
    // Each label is rewritten on every press, which also removes the caution from a field that has
    // been filled since. Unlike registration, only emptiness is checked here, not the password
    // length.
    if (txtCautionMail) txtCautionMail->text = m_Mail.empty() ? TEXT_CAUTION_MAIL : "";
    if (txtCautionPasswd) txtCautionPasswd->text = m_Passwd.empty() ? TEXT_CAUTION_PASSWD : "";
    if (m_Mail.empty() || m_Passwd.empty()) return;
    if (DataManager::Instance()->IsUseLocalData()) return;

    isSending_ = true;
    engine::Ref<TitleTransferMailInputWindow> self(this);
    // The shared pointer keeps the connection alive for the answer, even if the window is
    // destroyed first.
    auto sns = connect;
    const std::string mail = m_Mail, passwd = m_Passwd;
    Connections().RequestTransferDo(
        TypeTransferWay::Mail, mail, passwd, [self, sns, mail, passwd](std::shared_ptr<TransferData> data, bool isError) {
            TitleTransferMailInputWindow* w = self.get();
            if (w) w->isSending_ = false;
            // On an error or an answer without data, the local account stays untouched and the
            // form stays open for another try.
            if (isError || !data) return;
            // The account is this device's now, whatever became of the window.
            if (sns && sns->IsFacebookConnect()) sns->OnlyLogout(TypeTransferWay::Facebook);
            SucceedUserData(*data);
            // Must come after SucceedUserData, whose wipe deletes both the stored address and the
            // protected password.
            TransferAccount::SetMail(mail);
            TransferAccount::SetPassword(passwd);
            const std::string caution =
                engine::text::Format(TEXT_IN_CAUTION, TEXT_MAIL, TypeTransferWayName(TypeTransferWay::Twitter),
                                     TypeTransferWayName(TypeTransferWay::Facebook));
            if (!w) {
                ShowSucceedDialogs(caution);
                return;
            }
            // The password is not needed any more; the follow-up below captures only the caution
            // text.
            w->m_Passwd.clear();
            w->m_NewOnCloseAniEnd = [caution] { ShowSucceedDialogs(caution); };
            w->CloseWindow();
        });
}
