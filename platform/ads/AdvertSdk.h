#pragma once
// Stand-in for the advert SDK: an interstitial that is loaded, shown and reloaded.
namespace platform {

class AdvertSdk {
public:
    static bool IsInterstitialLoaded();
    static void ShowInterstitial();
    static void LoadInterstitial();
    static int interstitialShows();
    // Scripting: whether loads succeed.
    static void SetFillRate(bool fills);
    static void Reset();
};

}  // namespace platform
