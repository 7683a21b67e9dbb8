/*
 * Shows a message or question and hands the answer back once the base class has finished closing.
 * The two click handlers differ only in the value of select, which OnCloseAniEnd uses to pick a
 * callback. A dialog that must lie over everything gets a sorting canvas of its own during
 * opening.
 */
#include "game/framework/ui/TextWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/framework/ui/ToTextWindowPara.h"

LUMORA_REGISTER(TextWindow);

void TextWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    auto para = std::dynamic_pointer_cast<ToTextWindowPara>(p);
    // Type is a plain int here, so a value that is neither enum member hides both the OK button
    // and the yes and no pair.
    const int type = para ? para->Type : static_cast<int>(TextWindowType::ButtonOK);
    if (para) {
        if (title) title->text = para->Title;
        if (text) text->text = para->Text;
    }
    if (btnOK) btnOK->SetActive(type == static_cast<int>(TextWindowType::ButtonOK));
    for (auto& b : Buttons)
        if (b) b->SetActive(type == static_cast<int>(TextWindowType::ButtonYesAndNo));
    if (para) {
        m_OnOKCloseAniEnd = para->OnOKCloseAniEnd;
        m_OnBoolCloseAniEnd = para->OnBoolCloseAniEnd;
    }
    WindowBase::OnOpenBeforeAni(p);
    if (para && para->IsFrontOfAll) {
        engine::Canvas* own = GetComponent<engine::Canvas>();
        // A canvas already on the object is reused. A new one is paired with a raycaster so that
        // the buttons drawn on it can receive touches.
        if (!own) {
            own = gameObject()->AddComponent<engine::Canvas>();
            gameObject()->AddComponent<engine::GraphicRaycaster>();
        }
        own->overrideSorting = true;
        own->sortingOrder = frontOfAllSortingOrder;
    }
}

void TextWindow::OnClick_OK() {
    select = true;
    CloseWindow();
}

void TextWindow::OnClick_Close() {
    select = false;
    CloseWindow();
}

void TextWindow::OnCloseAniEnd() {
    // Has to be read ahead of the base call, which may end the open and closing states.
    const bool wasOpen = IsOpen() && IsInCloseAni();
    WindowBase::OnCloseAniEnd();
    if (!wasOpen) return;
    // At most one callback runs. OK goes to m_OnOKCloseAniEnd if it is set; otherwise
    // m_OnBoolCloseAniEnd gets true for OK and false for the rest. Each is copied first, so it
    // survives the member being replaced while it runs.
    if (select && m_OnOKCloseAniEnd) {
        NoParameterDel ok = m_OnOKCloseAniEnd;
        ok();
        return;
    }
    if (m_OnBoolCloseAniEnd) {
        BoolParameterDel answer = m_OnBoolCloseAniEnd;
        answer(select);
    }
}
