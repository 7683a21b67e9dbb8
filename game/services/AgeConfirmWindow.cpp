/*
 * Keeps the player's choice in isYes when a button closes the window, and hands it to the opener
 * only once the closing animation has ended.
 */
#include "game/services/AgeConfirmWindow.h"

LUMORA_REGISTER(AgeConfirmWindow);

void AgeConfirmWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    para = std::dynamic_pointer_cast<ToAgeConfirmWindowPara>(p);
    WindowBase::OnOpenBeforeAni(p);
}

void AgeConfirmWindow::OnClick_OK() {
    isYes = true;
    CloseWindow();
}

void AgeConfirmWindow::OnClick_No() {
    isYes = false;
    CloseWindow();
}

void AgeConfirmWindow::OnClick_Close() { OnClick_No(); }

void AgeConfirmWindow::OnClickBackButton() {
    WindowBase::OnClickBackButton();
    isYes = false;
    CloseWindow();
}

void AgeConfirmWindow::OnCloseAniEnd() {
    // Read before the base call, so the test sees the window's state as it was on entry.
    const bool closing = IsOpen() && IsInCloseAni();
    WindowBase::OnCloseAniEnd();
    if (!closing || !para || !para->OnBoolCloseAniEnd) return;
    BoolParameterDel answer = para->OnBoolCloseAniEnd;
    answer(isYes);
}
