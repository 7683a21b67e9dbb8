#pragma once
// The terms of use, accepted once per device before the first user is made. The terms
// and the privacy policy open in the web view; agreeing stores the flag and runs the
// opener's follow-up (the sex choice); refusing explains that the game cannot be used.
#include "game/framework/boot/Delegates.h"
#include "game/framework/ui/WindowBase.h"

#include <string>

class TitleAgreeTermsWindow : public WindowBase {
public:
    TitleAgreeTermsWindow();

    std::string TITLE_PRIVACY;
    std::string TITLE_DISAGREE;
    std::string TEXT_DISAGREE;
    NoParameterDel m_OnClickAgree;
    NoParameterDel newOnCloseAniEnd;

    void OnClick_Terms();
    void OnClick_Privacy();
    void OnClick_Agree();
    void OnClick_Disagree();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;
    void OnClickBackButton() override;

    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Terms", &TitleAgreeTermsWindow::OnClick_Terms);
        m("OnClick_Privacy", &TitleAgreeTermsWindow::OnClick_Privacy);
        m("OnClick_Agree", &TitleAgreeTermsWindow::OnClick_Agree);
        m("OnClick_Disagree", &TitleAgreeTermsWindow::OnClick_Disagree);
    }
};
