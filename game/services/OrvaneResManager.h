#pragma once
// The publisher resource manager: one per run. It starts the publisher SDK; once that is
// ready it fetches the publisher's logo and starts the analytics / messaging /
// remote-configuration SDK, whose finished start-up check sets isSDKStarted; when that
// check passes it fetches the remote configuration for the data-transfer switch.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "platform/remoteconfig/RemoteConfig.h"

#include <atomic>
#include <memory>
#include <string>

class OrvaneResManager : public engine::Behaviour {
public:
    // Null before the manager's object exists.
    static OrvaneResManager* instance();
    // Makes the manager's object when there is none yet; the manager either way.
    static OrvaneResManager* Ensure();

    // The analytics / messaging / remote-configuration SDK has finished its start-up
    // check, whether or not it passed (written off the main thread).
    std::atomic<bool> isSDKStarted{false};
    // Account transfer by mail enabled (written by the remote-config completion).
    std::atomic<bool> myIsDataTransfer{false};
    // The publisher's logo; null until its download has finished.
    std::shared_ptr<engine::Sprite> myImg_Logo;
    std::string myStageHistory;

    // The end of a remote-configuration fetch: logs how it ended and, after a successful
    // one, activates the values and takes "DATA_TRANSFER_ENABLE" into myIsDataTransfer.
    // May run off the main thread; it writes nothing but that flag.
    static void FetchComplete(const platform::FetchTask& fetchTask);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSDKReady(bool success);
    bool sdkRequested_ = false;
};
