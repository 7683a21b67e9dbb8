#pragma once
// The publisher resource manager: one per run.
#include "engine/core/Component.h"

#include <atomic>
#include <string>

class OrvaneResManager : public engine::Behaviour {
public:
    static OrvaneResManager* instance();
    // The analytics / messaging / remote-configuration SDK has finished its start-up
    // check (written off the main thread).
    std::atomic<bool> isSDKStarted{false};
    // Account transfer by mail enabled (written by the remote-config completion).
    std::atomic<bool> myIsDataTransfer{false};
    std::string myStageHistory;

    void Awake() override;
    void OnDestroy() override;
};
