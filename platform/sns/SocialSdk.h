#pragma once
// Stand-in for the social-network SDK: initialisation, login with read permissions, the
// access token with its expiry and the network's user id, token refresh, log out, and the
// friend invitation (an app request). It talks to no network.
//
// Answers come on a later frame (BeginFrame), on the main thread, as the real SDK's do.
// How each call ends is scripted from tests (Script) or from the settings, read when the
// SDK is first used in a run:
//   "sns": {"init": "succeed", "login": "succeed", "refresh": "succeed",
//           "appRequest": "succeed", "userId": "100000000000001", "accessToken": "",
//           "invitees": ["200000000000001"], "delayFrames": 1}
// with each outcome one of "succeed", "cancel", "fail", "never" ("cancel" counts as a
// failure for init and refresh). The login outlasts a run, as the real SDK keeps it: it
// is kept in the protected credential storage of the data folder.
//
// The token of a user is TokenFor(userId) unless "accessToken" names another; the test
// server accepts exactly that token for that user. Tokens are never logged.
#include "engine/text/DateTime.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct SocialAccessToken {
    std::string TokenString;
    std::string UserId;
    engine::text::DateTime ExpirationTime;  // UTC
    std::vector<std::string> Permissions;
};

struct SocialLoginResult {
    bool Cancelled = false;
    std::string Error;  // empty on success
    std::optional<SocialAccessToken> AccessToken;
};

struct SocialRefreshResult {
    std::string Error;
    std::optional<SocialAccessToken> AccessToken;
};

struct SocialAppRequestResult {
    bool Cancelled = false;
    std::string Error;
    std::vector<std::string> To;  // the invited users
};

class SocialSdk {
public:
    enum class Outcome { Succeed, Cancel, Fail, Never };

    struct Script {
        Outcome init = Outcome::Succeed;
        Outcome login = Outcome::Succeed;
        Outcome refresh = Outcome::Succeed;
        Outcome appRequest = Outcome::Succeed;
        std::string userId = "100000000000001";
        std::string accessToken;  // empty: TokenFor(userId)
        std::vector<std::string> invitees = {"200000000000001"};
        int delayFrames = 1;
    };

    // onInitComplete runs once the start has ended, whether or not it worked (ask
    // IsInitialized); onHideUnity(isGameShown) while the network's screens cover the game.
    static void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity);
    static bool IsInitialized();
    static void ActivateApp();
    static bool IsLoggedIn();
    static std::optional<SocialAccessToken> CurrentAccessToken();
    // Fails at once (a later frame) when the SDK is not initialised.
    static void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                         std::function<void(const SocialLoginResult&)> callback);
    static void RefreshCurrentAccessToken(std::function<void(const SocialRefreshResult&)> callback);
    static void LogOut();
    static void AppRequest(const std::string& message, std::function<void(const SocialAppRequestResult&)> callback);

    // The token the stand-in network hands out to a user.
    static std::string TokenFor(const std::string& userId);

    // Scripting and inspection (tests).
    static void SetScript(const Script& script);
    static Script CurrentScript();
    // A login left from an earlier run, as if the player had logged in before.
    static void SetLoggedIn(const std::string& userId);
    static int initCount();
    static int activateCount();
    static int loginCount();
    static std::vector<std::string> lastPermissions();
    static std::string lastAppRequestMessage();
    static void Pump();
    static void Reset();
};

}  // namespace platform
