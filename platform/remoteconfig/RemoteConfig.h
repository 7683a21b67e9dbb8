#pragma once
// Stand-in for the analytics / messaging / remote-configuration SDK's remote config.
// Tests and the settings script how a fetch ends: succeed, throttle, fail or stay pending.
#include <functional>
#include <map>
#include <string>

namespace platform {

// The finished fetch task handed to the continuation.
struct FetchTask {
    bool IsCanceled = false;
    bool IsFaulted = false;
    bool IsCompleted = false;
};

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Unknown = 0, Throttled = 1, Error = 2 };

struct ConfigInfo {
    platform::LastFetchStatus LastFetchStatus = platform::LastFetchStatus::Pending;
    platform::FetchFailureReason LastFetchFailureReason = platform::FetchFailureReason::Unknown;
    std::string FetchTime;      // "yyyy-MM-dd HH:mm:ss"
    std::string ThrottledEndTime;
};

class RemoteConfig {
public:
    enum class Behavior { Succeed, Throttle, Fail, Pending, Cancel };

    // Starts a fetch; the continuation runs after the scripted delay (from Pump), or on
    // a thread of its own when scripted so, as the real SDK may.
    static void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchTask&)> continuation);
    static const ConfigInfo& Info();
    static bool ActivateFetched();
    static std::string GetString(const std::string& key);
    static bool GetBool(const std::string& key);

    // Scripting.
    static void Script(Behavior behavior, std::map<std::string, std::string> values = {}, int delayFrames = 1,
                       bool offThread = false);
    static int fetchCount();
    // Called once per frame by the engine loop.
    static void Pump();
    static void Reset();
};

}  // namespace platform
