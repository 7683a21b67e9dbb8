#pragma once
// The bridge to the publisher's Android SDK (the stand-in in platform/publisher). A plain
// object for the whole run, reached through instance().
class OrvaneSDKManager {
public:
    static OrvaneSDKManager* instance();
    // Asks the SDK to open the publisher's games page; no result.
    void gotoOrvaneGames();
};
