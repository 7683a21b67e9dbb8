/*
 * Shows the registered transfer account and leads on to changing its address or password, or to
 * the support page. The opening settles m_Para, from the caller's parameter or from the values
 * stored on the device, and the change buttons later read it. Both of them go through OpenChange,
 * which closes this window and leaves the change window as the follow-up. The support page opens
 * without closing this one.
 */
#include "game/framework/scenes/TitleTransferMailWindow.h"

#include "engine/text/Localization.h"
#include "game/data/net/CryptographicProtection.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/framework/scenes/TitleTransferMailChangeWindow.h"
#include "game/framework/scenes/TransferAccount.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/util/GlobalSettings.h"
#include "game/services/ToWebViewWindowPara.h"
#include "game/services/WebViewWindow.h"

LUMORA_REGISTER(TitleTransferMailWindow);

void TitleTransferMailWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    // The cast gives null for a missing parameter as well as for one of another type, and both
    // cases load the stored account. After this m_Para is never null, which OpenChange relies on.
    m_Para = std::dynamic_pointer_cast<ToTransferMailWindowPara>(p);
    if (!m_Para) m_Para = std::make_shared<ToTransferMailWindowPara>(TransferAccount::Mail(), TransferAccount::Password());
    if (txtMail) txtMail->text = m_Para->Mail;
    if (txtPasswd) txtPasswd->text = PASSWD_MASK;
    WindowBase::OnOpenBeforeAni(p);
}

void TitleTransferMailWindow::OpenChange(ToTransferMailChangeWindowPara::TypeChangeTransfer type) {
    // Built before closing and captured by value, so the follow-up does not touch this window's
    // members.
    auto para = std::make_shared<ToTransferMailChangeWindowPara>(type, m_Para->Mail, m_Para->Passwd);
    newOnCloseAniEnd = [para] {
        if (BaseUIManager* ui = BaseUIManager::Instance()) ui->Open<TitleTransferMailChangeWindow>(para);
    };
    CloseWindow();
}

void TitleTransferMailWindow::OnClick_ChangeMail() { OpenChange(ToTransferMailChangeWindowPara::TypeChangeTransfer::Mail); }

void TitleTransferMailWindow::OnClick_ChangePasswd() {
    OpenChange(ToTransferMailChangeWindowPara::TypeChangeTransfer::Passwd);
}

void TitleTransferMailWindow::OnClick_Contact() {
    // Before this run's data fetch there is no player record: the id this device keeps
    // stands in for it (the support page opens without one on a device without a user).
    std::string cryptId;
    DataManager* dm = DataManager::Instance();
    if (dm && dm->IsDataExist<UserInfo>())
        if (auto user = dm->GetData<UserInfo>()) cryptId = user->crypted_user_id;
    // Covers a missing record as well as a record whose id is empty.
    if (cryptId.empty()) cryptId = CryptographicProtection::GetCryptId();
    BaseUIManager* ui = BaseUIManager::Instance();
    if (!ui) return;
    ui->Open<WebViewWindow>(std::make_shared<ToWebViewWindowPara>(
        engine::text::Localization::Get("問い合わせ"), GlobalSettings::GetWebPageURL(WebViewKind::Support, cryptId)));
}
