#pragma once
// The social-network link: starts the network's SDK, links this account to the network's
// user (sns_register) or unlinks it, takes over the account linked to it on a new device
// (transfer_do), and invites friends. Each window that needs it makes its own with
// Create(); the SDK's login is the SDK's and outlasts every SNSConnect. A pending answer
// keeps its SNSConnect alive until it has run.
//
// The access token goes only into request bodies; it is never logged or shown.
#include "engine/text/DateTime.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/scenes/TransferData.h"
#include "game/framework/scenes/TypeTransfer.h"
#include "game/framework/scenes/TypeTransferWay.h"

#include <memory>
#include <string>

namespace platform {
struct SocialAccessToken;
}

class SNSConnect : public std::enable_shared_from_this<SNSConnect> {
public:
    static std::shared_ptr<SNSConnect> Create();

    NoParameterDel m_CallbackOnInit;
    NoParameterDel m_CallbackOnConect;
    // What runs instead of m_CallbackOnInit when the start ends without it (the SDK did
    // not start, or the server refused the refreshed token), so that a window waiting for
    // the start can show itself all the same.
    NoParameterDel m_CallbackOnInitFailed;

    const std::string TITLE_FAILED;
    const std::string TEXT_FAILED;
    const std::string TITLE_SUCCESS_REGISTER;
    const std::string TEXT_SUCCESS_REGISTER;
    const std::string TITLE_SUCCESS_REMOVE;
    const std::string TEXT_SUCCESS_REMOVE;
    const std::string TEXT_INVITE_FACEBOOK;

    static constexpr const char* PERMISSION_PUBLIC_PROFILE = "public_profile";
    static constexpr const char* PERMISSION_EMAIL = "email";
    static constexpr const char* PERMISSION_USER_FRIENDS = "user_friends";
    // The expiry as the server reads it.
    static constexpr const char* EXPIRE_FORMAT = "yyyy-MM-dd HH:mm:ss";

    // The social-network SDK has a logged-in user.
    bool IsFacebookConnect() const;
    // Starts the SDK when it is not yet; a logged-in user's token is refreshed and
    // registered with the server before callback runs. onNotReady (optional) runs when the
    // start ends without callback.
    void Init(NoParameterDel callback, NoParameterDel onNotReady = nullptr);
    // Logs the SDK out when it has a login (the device holds no game account). While this
    // SNSConnect's start is still under way, the log out waits for it and comes before
    // the start would register the token.
    void OnNoAccount();
    // Logs in (unless logged in already), then links (Transfer) or takes over (Succeed).
    void FacebookConnect(TypeTransfer type, NoParameterDel callback);
    // Unlinks on the server, then logs the SDK out; nothing in the local server type.
    void FacebookRemove(NoParameterDel callback);
    void FacebookInviteFriend(NoParameterDel callback);
    // Twitter has no flow: nothing happens and callback is not called.
    void TwitterConnect(TypeTransfer type, NoParameterDel callback);
    // Facebook logs the SDK out; other ways do nothing.
    void OnlyLogout(TypeTransferWay way);

    static std::string FormatExpire(const engine::text::DateTime& expire);

    SNSConnect();

private:
    void InitCallback();
    void AfterInit();
    void InitFailed();
    void LoginCallbackTransfer(const platform::SocialAccessToken* token);
    void LoginCallbackSucceed(const platform::SocialAccessToken* token);
    void SucceedTransfer(const TransferData& data, TypeTransferWay way);
    void ShowText(const std::string& title, const std::string& text);
    // Whether a login's token goes on to the server: no token tells the player the link
    // failed; the offline data has no server to tell.
    bool TokenGoesToServer(const platform::SocialAccessToken* token);
    static void OnHideUnity(bool isGameShown);

    bool starting_ = false;
    bool logoutWhenStarted_ = false;
};
