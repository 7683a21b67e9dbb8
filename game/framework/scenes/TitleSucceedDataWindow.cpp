/*
 * Offers the ways to take over an account: the mail button opens its input window without closing
 * this one, and the social network buttons pass TypeTransfer::Succeed to the SNSConnect made at
 * each opening.
 */
#include "game/framework/scenes/TitleSucceedDataWindow.h"

#include "game/framework/scenes/TitleManager.h"
#include "game/framework/scenes/TitleTransferMailInputWindow.h"
#include "game/framework/ui/BaseUIManager.h"

LUMORA_REGISTER(TitleSucceedDataWindow);

void TitleSucceedDataWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    connect = SNSConnect::Create();
    connect->Init(nullptr);
    WindowBase::OnOpenBeforeAni(p);
}

void TitleSucceedDataWindow::OnClick_Address() {
    BaseUIManager* ui = Manager() ? Manager() : BaseUIManager::Instance();
    if (ui) ui->Open<TitleTransferMailInputWindow>();
}

void TitleSucceedDataWindow::OnClick_Facebook() {
    if (connect) connect->FacebookConnect(TypeTransfer::Succeed, nullptr);
}

void TitleSucceedDataWindow::OnClick_Twitter() {
    if (connect) connect->TwitterConnect(TypeTransfer::Succeed, nullptr);
}

void TitleSucceedDataWindow::OnClick_Close() { CloseWindow(); }

void TitleSucceedDataWindow::OnCloseAniEnd() {
    // Read before the base call, which may change the window's state. The flags are then set only
    // if a close was really under way.
    const bool closing = IsOpen() && IsInCloseAni();
    WindowBase::OnCloseAniEnd();
    if (!closing) return;
    TitleManager::CheckAniOffMode(nullptr);
}
