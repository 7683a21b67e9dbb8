#include "game/services/OrvaneResManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/AdsManager.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/remoteconfig/RemoteConfig.h"

#include <memory>

namespace {
engine::Ref<OrvaneResManager> g_instance;

// The run's advert manager, made once the publisher SDK is up.
void CreateAdsManager() {
    static std::unique_ptr<AdsManager> ads;
    static const int hook = engine::Engine::AddResetHook([] {
        if (AdsManager::instance == ads.get()) AdsManager::instance = nullptr;
        ads.reset();
    });
    (void)hook;
    if (AdsManager::instance) return;
    ads = std::make_unique<AdsManager>();
    AdsManager::instance = ads.get();
    ads->Init();
}
}  // namespace

LUMORA_REGISTER(OrvaneResManager);

OrvaneResManager* OrvaneResManager::instance() { return g_instance.get(); }

OrvaneResManager* OrvaneResManager::Ensure() {
    if (OrvaneResManager* m = instance()) return m;
    return engine::GameObject::Create("OrvaneResManager")->AddComponent<OrvaneResManager>();
}

void OrvaneResManager::Awake() {
    if (g_instance && g_instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    g_instance = this;
    // Kept across scene loads on its own, not with whatever it was placed under.
    transform()->SetParent(nullptr, true);
    DontDestroyOnLoad(gameObject());
}

void OrvaneResManager::Start() {
    if (g_instance.get() != this || sdkRequested_) return;
    sdkRequested_ = true;
    engine::Ref<OrvaneResManager> self(this);
    platform::PublisherSdk::Start([self](bool success) {
        if (OrvaneResManager* m = self.get()) m->OnSDKReady(success);
    });
}

void OrvaneResManager::OnSDKReady(bool success) {
    engine::Ref<OrvaneResManager> self(this);
    if (success) {
        CreateAdsManager();
        platform::PublisherSdk::DownloadLogo([self](std::shared_ptr<engine::Sprite> logo) {
            if (OrvaneResManager* m = self.get()) m->myImg_Logo = std::move(logo);
        });
    }
    // The analytics SDK does not depend on the publisher's: a publisher SDK that failed
    // must not keep the title from ever taking a tap. Its check may finish on another
    // thread, so only the atomic flag is written there.
    platform::PublisherSdk::CheckAnalyticsDependencies([self](bool available) {
        if (OrvaneResManager* m = self.get()) {
            // The remote configuration is fetched once here, so its transfer switch holds
            // from the title on, not only after the next scene change fetches it again.
            if (available) platform::RemoteConfig::FetchAsync(0, FetchComplete);
            else engine::Log::Error("Could not resolve all analytics dependencies");
            m->isSDKStarted.store(true);
        }
    });
}

void OrvaneResManager::FetchComplete(const platform::FetchTask& fetchTask) {
    if (fetchTask.IsCanceled) engine::Log::Info("Fetch canceled.");
    else if (fetchTask.IsFaulted) engine::Log::Info("Fetch encountered an error.");
    else if (fetchTask.IsCompleted) engine::Log::Info("Fetch completed successfully!");

    const platform::ConfigInfo& info = platform::RemoteConfig::Info();
    switch (info.LastFetchStatus) {
        case platform::LastFetchStatus::Success:
            platform::RemoteConfig::ActivateFetched();
            if (OrvaneResManager* m = instance())
                m->myIsDataTransfer.store(platform::RemoteConfig::GetBool("DATA_TRANSFER_ENABLE"));
            break;
        case platform::LastFetchStatus::Failure:
            if (info.LastFetchFailureReason == platform::FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " + info.ThrottledEndTime);
            else
                engine::Log::Info("Fetch failed for unknown reason");
            break;
        case platform::LastFetchStatus::Pending: engine::Log::Info("Latest Fetch call still pending."); break;
    }
}

void OrvaneResManager::OnDestroy() {
    if (g_instance.get() == this) g_instance.Reset();
}
