#pragma once
// The advert manager of the run: created by the publisher resource manager once the
// publisher SDK is ready.
class AdsManager {
public:
    static inline AdsManager* instance = nullptr;
    bool isInitialized = false;
    void Init();
    // Shows a loaded interstitial and reports the view; nothing when none is loaded.
    void ShowInterstitial();
};
