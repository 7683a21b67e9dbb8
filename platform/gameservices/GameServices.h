#pragma once
// Stand-in for the game-services SDK's sign-in: a client configuration, the platform's
// initialisation, its activation as the engine's social platform and the authentication
// of the local user. The answer comes a frame or more later from Pump (main thread).
// Tests script it; a run without scripting takes the settings "gameServices.signIn"
// ("succeed", "fail" or "never") and "gameServices.signInFrames".
#include <functional>

namespace platform {

class GameServices {
public:
    // The SDK's client configuration; the defaults are what the game asks for.
    struct ClientConfiguration {
        bool enableSavedGames = false;
        bool requestEmail = false;
        bool requestServerAuthCode = false;
        bool requestIdToken = false;
    };
    enum class Behavior { Succeed, Fail, Never };

    static void InitializeInstance(const ClientConfiguration& config);
    static bool isInitialized();
    // Makes the game services the engine's social platform (needs the initialisation).
    static void Activate();
    static bool isActive();
    // Signs the local user in; done(success) later. Without activation it fails.
    static void Authenticate(std::function<void(bool success)> done);
    static bool isAuthenticated();

    // --- scripting and inspection ------------------------------------------------------
    static void ScriptSignIn(Behavior behavior, int delayFrames = 1);
    static int authenticateCount();
    static void Pump();
    static void Reset();
};

}  // namespace platform
