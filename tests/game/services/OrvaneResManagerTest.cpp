// The publisher manager's own start: once the analytics SDK's check passes it fetches the
// remote configuration, and the data-transfer switch holds from the title on.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/OrvaneResManager.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using platform::PublisherSdk;
using platform::RemoteConfig;

class OrvaneResManagerTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        PublisherSdk::Reset();
        RemoteConfig::Reset();
        pump_ = engine::Engine::AddSystem(engine::FramePhase::BeginFrame, &RemoteConfig::Pump);
    }
    void TearDown() override {
        // The handle from SetUp is given back before the base teardown, so the pump does not stay
        // registered beyond its test.
        engine::Engine::RemoveSystem(pump_);
        HeadlessTest::TearDown();
    }

private:
    int pump_ = 0;
};

TEST_F(OrvaneResManagerTest, TheStartFetchesTheTransferSwitchOnceTheAnalyticsCheckPasses) {
    struct Case {
        const char* name;
        PublisherSdk::Behavior analytics;
        bool offThread;
        RemoteConfig::Behavior fetch;
        std::map<std::string, std::string> values;
        int fetches;
        bool transfer;
        const char* logged;
    };
    const Case cases[] = {
        {"switch on", PublisherSdk::Behavior::Succeed, false, RemoteConfig::Behavior::Succeed,
         {{"DATA_TRANSFER_ENABLE", "true"}}, 1, true, "Fetch completed successfully!"},
        {"switch off", PublisherSdk::Behavior::Succeed, false, RemoteConfig::Behavior::Succeed,
         {{"DATA_TRANSFER_ENABLE", "false"}}, 1, false, "Fetch completed successfully!"},
        {"off the main thread", PublisherSdk::Behavior::Succeed, true, RemoteConfig::Behavior::Succeed,
         {{"DATA_TRANSFER_ENABLE", "true"}}, 1, true, "Fetch completed successfully!"},
        {"throttled", PublisherSdk::Behavior::Succeed, false, RemoteConfig::Behavior::Throttle,
         {{"DATA_TRANSFER_ENABLE", "true"}}, 1, false, "Fetch throttled until "},
        {"failed check", PublisherSdk::Behavior::Fail, false, RemoteConfig::Behavior::Succeed,
         {{"DATA_TRANSFER_ENABLE", "true"}}, 0, false, "Could not resolve all analytics dependencies"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PublisherSdk::Reset();
        RemoteConfig::Reset();
        // The publisher's own start succeeds in every row; only the analytics check and the fetch
        // vary.
        PublisherSdk::ScriptStart(PublisherSdk::Behavior::Succeed, 1);
        PublisherSdk::ScriptAnalytics(c.analytics, 1, c.offThread);
        RemoteConfig::Script(c.fetch, c.values, 1, c.offThread);
        engine::LogCapture log;
        OrvaneResManager* m = OrvaneResManager::Ensure();
        for (int i = 0; i < 20 && !m->isSDKStarted.load(); ++i) Frames(1);
        ASSERT_TRUE(m->isSDKStarted.load()) << "the title must never wait for ever";
        // The manager may count as started while the fetch is still under way, so a few more
        // frames let its answer arrive.
        Frames(3);
        EXPECT_EQ(RemoteConfig::fetchCount(), c.fetches);
        // In the throttled row the scripted value is "true", yet the switch must stay false: a
        // value counts only after a completed fetch.
        EXPECT_EQ(m->myIsDataTransfer.load(), c.transfer);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        engine::Object::Destroy(m->gameObject());
        // Ensure works with a single instance, so the old manager must be gone before the next row
        // asks for one. The frame lets the destruction take effect.
        Frames(1);
        ASSERT_EQ(OrvaneResManager::instance(), nullptr);
    }
}

}  // namespace
