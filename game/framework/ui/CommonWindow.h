/*
 * Declares what the window template binds to: the references listed in Fields and the button
 * handlers listed in Methods, each after those of WindowBase.
 */
#pragma once
// A bare alert or confirm window; its buttons only close it.
#include "engine/ui/Text.h"
#include "game/framework/ui/CommonWPara.h"
#include "game/framework/ui/WindowBase.h"

class CommonWindow : public WindowBase {
public:
    using Type = CommonWPara::Type;

    Type m_Type = Type::ALERT;
    engine::Ref<engine::Text> m_TitleLable;
    engine::Ref<engine::Text> m_MessageLabel;
    engine::Ref<engine::GameObject> m_Alert;
    engine::Ref<engine::GameObject> m_Confirm;
    // Null after opening with another parameter class, so check it before use.
    std::shared_ptr<CommonWPara> m_Param;

    // The three handlers behave alike; which button was pressed is not passed on.
    void OnOK() { CloseWindow(); }
    void OnYES() { CloseWindow(); }
    void OnNO() { CloseWindow(); }

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("m_TitleLable", m_TitleLable);
        v("m_MessageLabel", m_MessageLabel);
        v("m_Alert", m_Alert);
        v("m_Confirm", m_Confirm);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnOK", &CommonWindow::OnOK);
        m("OnYES", &CommonWindow::OnYES);
        m("OnNO", &CommonWindow::OnNO);
    }
};
