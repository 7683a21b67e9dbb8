#pragma once
// The old device's choice of how to move the account: by mail (register, or show the
// registered account) or by linking the social network. The window waits hidden until
// the social-network start has ended, and shows itself also when that start fails or
// does not answer in time, so the mail route is always there.
#include "engine/ui/Text.h"
#include "game/framework/ui/WindowBase.h"
#include "game/services/SNSConnect.h"

class TitleTransferSelectWindow : public WindowBase {
public:
    // Seconds (real time) the window waits for the social-network start before it shows.
    static constexpr float WAIT_FOR_SNS_LIMIT = 3.0f;

    engine::Ref<engine::Text> txtButtionMail;
    engine::Ref<engine::Text> txtButtonTwitter;
    engine::Ref<engine::Text> txtButtonFacebook;

    static constexpr const char* SAVE_TOKEN_MAIL = "Transfar_Mail";
    static constexpr const char* SAVE_TOKEN_PASS = "Transfar_Pass";

    const std::string TEXT_BUTTON_MAIL;
    const std::string TEXT_BUTTON_TWITTER_REGISTER;
    const std::string TEXT_BUTTON_TWITTER_REMOVE;
    const std::string TEXT_BUTTON_FACEBOOK_REGISTER;
    const std::string TEXT_BUTTON_FACEBOOK_REMOVE;

    std::shared_ptr<SNSConnect> connect;

    TitleTransferSelectWindow();

    void OnClick_Address();
    void OnClick_Facebook();
    void OnClick_Twitter();
    void OnClick_Close();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("txtButtionMail", txtButtionMail);
        v("txtButtonTwitter", txtButtonTwitter);
        v("txtButtonFacebook", txtButtonFacebook);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Address", &TitleTransferSelectWindow::OnClick_Address);
        m("OnClick_Facebook", &TitleTransferSelectWindow::OnClick_Facebook);
        m("OnClick_Twitter", &TitleTransferSelectWindow::OnClick_Twitter);
        m("OnClick_Close", &TitleTransferSelectWindow::OnClick_Close);
    }

private:
    void SetupUI();
    void SetFacebookLabel(bool linked);

    bool inOpenBeforeAni_ = false;
    float waited_ = 0;
};
