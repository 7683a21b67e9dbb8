/*
 * Offers the mail and Facebook routes for moving an account, holding the window back until the
 * social-network start reports or the time limit passes. Both Init callbacks and the timeout in
 * Update meet in SetupUI, which refreshes the Facebook label and ends the wait. isWaitingData and
 * inOpenBeforeAni_ tell it whether the window still has to be shown, and by whom. The mail button
 * picks its next window by whether a transfer password is stored.
 */
#include "game/framework/scenes/TitleTransferSelectWindow.h"

#include "engine/core/Time.h"
#include "engine/text/Localization.h"
#include "game/framework/scenes/TitleTransferMailCreateWindow.h"
#include "game/framework/scenes/TitleTransferMailWindow.h"
#include "game/framework/scenes/TransferAccount.h"
#include "game/framework/ui/BaseUIManager.h"

LUMORA_REGISTER(TitleTransferSelectWindow);

using engine::text::Localization;

TitleTransferSelectWindow::TitleTransferSelectWindow()
    : TEXT_BUTTON_MAIL(Localization::Get("メールアドレスの登録")),
      TEXT_BUTTON_TWITTER_REGISTER(Localization::Get("Twitter連携")),
      TEXT_BUTTON_TWITTER_REMOVE(Localization::Get("Twitter連携解除")),
      TEXT_BUTTON_FACEBOOK_REGISTER(Localization::Get("Facebook連携")),
      TEXT_BUTTON_FACEBOOK_REMOVE(Localization::Get("Facebook連携解除")) {}

void TitleTransferSelectWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    if (txtButtionMail) txtButtionMail->text = TEXT_BUTTON_MAIL;
    if (txtButtonTwitter) txtButtonTwitter->text = TEXT_BUTTON_TWITTER_REGISTER;
    SetFacebookLabel(false);
    // The wait state must be complete before Init, which may call setup before it returns.
    isWaitingData = true;
    waited_ = 0;
    inOpenBeforeAni_ = true;
    engine::Ref<TitleTransferSelectWindow> self(this);
    auto setup = [self] {
        if (TitleTransferSelectWindow* w = self.get()) w->SetupUI();
    };
    // Assigned before Init runs, because SetupUI reads connect to choose the label.
    connect = SNSConnect::Create();
    // Shown also when the social network does not start: the mail route needs none of it.
    connect->Init(setup, setup);
    inOpenBeforeAni_ = false;
}

void TitleTransferSelectWindow::Update() {
    if (!IsOpen() || !isWaitingData) return;
    // Real time: the network's screens may have stopped the game's clock.
    waited_ += engine::Time::unscaledDeltaTime();
    // The limit counts only frames in which the window is open and waiting. With frames of 0.5
    // seconds, the sixth brings waited_ to 3.0 and triggers SetupUI.
    if (waited_ >= WAIT_FOR_SNS_LIMIT) SetupUI();
}

void TitleTransferSelectWindow::SetFacebookLabel(bool linked) {
    if (txtButtonFacebook) txtButtonFacebook->text = linked ? TEXT_BUTTON_FACEBOOK_REMOVE : TEXT_BUTTON_FACEBOOK_REGISTER;
}

void TitleTransferSelectWindow::SetupUI() {
    // Done before the waiting test, so an answer that comes after the wait has ended still
    // corrects the label.
    SetFacebookLabel(connect && connect->IsFacebookConnect());
    if (!isWaitingData) return;
    // An answer during the opening itself: the opening shows the window.
    if (inOpenBeforeAni_) isWaitingData = false;
    else OnReceiveDataFromServer();
}

void TitleTransferSelectWindow::OnClick_Address() {
    BaseUIManager* ui = Manager() ? Manager() : BaseUIManager::Instance();
    if (!ui) return;
    // The password decides, not the address: an address stored without a password leads to
    // registration again.
    const std::string passwd = TransferAccount::Password();
    if (passwd.empty()) ui->Open<TitleTransferMailCreateWindow>();
    else ui->Open<TitleTransferMailWindow>(std::make_shared<ToTransferMailWindowPara>(TransferAccount::Mail(), passwd));
}

void TitleTransferSelectWindow::OnClick_Facebook() {
    if (!connect) return;
    engine::Ref<TitleTransferSelectWindow> self(this);
    // The link state is read at each press, so one button serves both directions. The label
    // changes only in the callback, and only if the window still exists.
    if (connect->IsFacebookConnect()) {
        connect->FacebookRemove([self] {
            if (TitleTransferSelectWindow* w = self.get()) w->SetFacebookLabel(false);
        });
    } else {
        connect->FacebookConnect(TypeTransfer::Transfer, [self] {
            if (TitleTransferSelectWindow* w = self.get()) w->SetFacebookLabel(true);
        });
    }
}

void TitleTransferSelectWindow::OnClick_Twitter() {}

void TitleTransferSelectWindow::OnClick_Close() { CloseWindow(); }
