#include "game/framework/scenes/TitleSucceedDataWindow.h"

#include "game/data/net/LocalData.h"
#include "game/framework/scenes/TitleTransferMailInputWindow.h"
#include "game/framework/ui/BaseUIManager.h"

#if __has_include("game/framework/scenes/TitleManager.h")
#include "game/framework/scenes/TitleManager.h"
#define LUMORA_HAS_TITLE_MANAGER 1
#else
#define LUMORA_HAS_TITLE_MANAGER 0
#endif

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
    const bool closing = IsOpen() && IsInCloseAni();
    WindowBase::OnCloseAniEnd();
    if (!closing) return;
#if LUMORA_HAS_TITLE_MANAGER
    TitleManager::CheckAniOffMode(nullptr);
#else
    LocalData::SetIsAniOffMode(true);
    LocalData::SetIsAniOffMode_Puzzle(true);
#endif
}
