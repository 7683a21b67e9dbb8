/*
 * Fills the dialog from its parameter before the opening animation and reports an OK after the
 * closing one. The buttons only record the choice in select and start the close; OnCloseAniEnd
 * reads it later, so the callback runs once the base class has finished closing. Any other answer
 * is dropped silently.
 */
#include "game/framework/ui/TextAndPictWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/ui/WindowIcons.h"

LUMORA_REGISTER(TextAndPictWindow);

void TextAndPictWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    auto para = ParameterAs<ToTextAndPictWindowPara>();
    // Without a parameter of the right type the dialog still gets an OK button, so it can be
    // closed, and keeps its existing texts.
    const TextWindowType type = para ? para->Type : TextWindowType::ButtonOK;
    if (btnOK) btnOK->SetActive(type == TextWindowType::ButtonOK);
    for (size_t i = 0; i < Buttons.size() && i < 2; ++i)
        if (Buttons[i]) Buttons[i]->SetActive(type == TextWindowType::ButtonYesAndNo);
    if (!para) return;
    if (Title) Title->text = para->Title;
    if (Contents) Contents->text = para->Text;
    m_OnOkCloseAniEnd = para->OnOKCloseAniEnd;
    // Obj wins when both are set; Pict is used only without it.
    if (para->Obj) {
        if (Icon) Icon->sprite = window_icons::LoadIconSprite(*para->Obj);
    } else if (para->Pict) {
        if (Icon) Icon->sprite = para->Pict;
    } else {
        engine::Log::Error("No Sprite Data!");
    }
}

void TextAndPictWindow::OnClick_OK() {
    select = true;
    CloseWindow();
}

void TextAndPictWindow::OnClick_Close() {
    select = false;
    CloseWindow();
}

void TextAndPictWindow::OnCloseAniEnd() {
    // Read before the base call, which may change the very state these two tests look at.
    const bool closing = IsOpen() && IsInCloseAni();
    WindowBase::OnCloseAniEnd();
    if (!closing || !select || !m_OnOkCloseAniEnd) return;
    // A copy, so the callback stays alive even if it reopens this window and the member is
    // overwritten.
    NoParameterDel ok = m_OnOkCloseAniEnd;
    ok();
}
