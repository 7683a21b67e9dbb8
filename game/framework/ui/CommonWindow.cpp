/*
 * Fills the title and message from the parameter and shows one of the two button groups before
 * WindowBase continues the opening; references that are not set are skipped.
 */
#include "game/framework/ui/CommonWindow.h"

#include "engine/core/GameObject.h"

LUMORA_REGISTER(CommonWindow);

void CommonWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    // Another parameter class leaves the template as it is.
    m_Param = std::dynamic_pointer_cast<CommonWPara>(p);
    if (m_Param) {
        if (m_TitleLable) m_TitleLable->text = m_Param->Title;
        if (m_MessageLabel) m_MessageLabel->text = m_Param->Message;
        m_Type = m_Param->CType;
        // A value outside the two kinds leaves both groups as they were.
        if (m_Type == Type::ALERT || m_Type == Type::CONFIRM) {
            if (m_Alert) m_Alert->SetActive(m_Type == Type::ALERT);
            if (m_Confirm) m_Confirm->SetActive(m_Type == Type::CONFIRM);
        }
    }
    WindowBase::OnOpenBeforeAni(p);
}
