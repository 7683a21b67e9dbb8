#pragma once
// Takes an account over on this device with its transfer address and password. Only a
// successful answer with the account's ids replaces the local account; the device
// identity survives, every other preference goes back to its default.
#include "game/framework/scenes/TransferData.h"
#include "game/framework/scenes/TransferMailFormWindow.h"
#include "game/services/SNSConnect.h"

class TitleTransferMailInputWindow : public TransferMailFormWindow {
public:
    std::string m_Mail;
    std::string m_Passwd;
    NoParameterDel m_NewOnCloseAniEnd;
    std::shared_ptr<SNSConnect> connect;

    const std::string TEXT_CAUTION_MAIL;
    const std::string TEXT_CAUTION_PASSWD;

    // Shared with the social-network take-over; filled on the class's first use.
    static inline std::string TITLE_IN_COMMON;
    static inline std::string TEXT_IN_COMMON;
    static inline std::string TITLE_IN_CAUTION;
    static inline std::string TEXT_IN_CAUTION;
    static inline std::string TEXT_MAIL;
    static void InitStaticTexts();

    // Replaces the local account with the one taken over: the device identity is kept,
    // every preference (and the protected password) is deleted, the received ids stored.
    static void SucceedUserData(const TransferData& data);
    // The completion notice, then the caution about the ways to set again; its yes opens
    // the select window. caution is the filled TEXT_IN_CAUTION.
    static void ShowSucceedDialogs(const std::string& caution);

    TitleTransferMailInputWindow();

    void OnClick_Yes();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;

    static void Methods(auto& m) {
        TransferWindowBase::Methods(m);
        m("OnClick_Yes", &TitleTransferMailInputWindow::OnClick_Yes);
    }

protected:
    NoParameterDel& FollowUp() override { return m_NewOnCloseAniEnd; }
};
