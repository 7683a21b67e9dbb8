/*
 * Leads on to the window for moving an account away or the one for taking it over: each button
 * stores its follow-up and closes this window, and FollowUp gives the base class access to it.
 */
#include "game/framework/scenes/TitleTransferDataWindow.h"

#include "engine/core/GameObject.h"
#include "game/data/net/LocalData.h"
#include "game/framework/scenes/TitleSucceedDataWindow.h"
#include "game/framework/scenes/TitleTransferSelectWindow.h"
#include "game/framework/ui/BaseUIManager.h"

LUMORA_REGISTER(TitleTransferDataWindow);

void TitleTransferDataWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    // Nothing to move away from a device without a user.
    const bool hasUser = LocalData::IsUserCreated();
    if (objCover) objCover->SetActive(!hasUser);
    if (btnMoveData) btnMoveData->interactable = hasUser;
    WindowBase::OnOpenBeforeAni(p);
}

void TitleTransferDataWindow::OnClick_MoveData() {
    // Tested again at the tap, since the button reference may be unset and then nothing was
    // disabled.
    if (!LocalData::IsUserCreated()) return;
    m_NewOnCloseAniEnd = [] {
        if (BaseUIManager* m = BaseUIManager::Instance()) m->Open<TitleTransferSelectWindow>();
    };
    CloseWindow();
}

void TitleTransferDataWindow::OnClick_SucceedData() {
    m_NewOnCloseAniEnd = [] {
        if (BaseUIManager* m = BaseUIManager::Instance()) m->Open<TitleSucceedDataWindow>();
    };
    CloseWindow();
}
