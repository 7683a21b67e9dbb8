// The dialogs the window manager shares with the shops and the notifications it leaves
// when the game is paused: the age question's four paths, the shop set-up on the store
// stand-in, and the hearts-full notification.
#include "game/framework/ui/WindowFixture.h"

#include "engine/storage/Prefs.h"
#include "game/data/net/LocalData.h"
#include "game/data/net/ServerTime.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/meta/MapVipWindow.h"
#include "game/services/AgeConfirmWindow.h"
#include "game/services/LocalPushManager.h"
#include "game/services/MapBuyCoinsWindow.h"
#include "game/services/PurchaseManager.h"
#include "platform/notify/NotificationPlugin.h"
#include "platform/store/StorePlugin.h"

using namespace engine;

namespace {

// Drives the window manager on the Map scene, with the data manager initialised, by calling the
// handlers behind the buttons. A test enters through the manager, waits for a window by its type,
// presses a button and reads the callback's answers, the stored flags or the plugins' records.
// Windows open and close over several frames, so WaitShown and WaitGone stand between the steps.
// Saved flags and the static plugins outlast a single case, so the cases set or reset what they
// depend on.
class ServicesTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        LoadScene("Map");
        DataManager::Instance()->Init();
        Frames(1);
    }
    // A window counts as shown once it exists and its animation is over. The pointer is fetched
    // anew on each try and returned even when the wait runs out, so callers must check for null
    // when the window never came.
    template <class T>
    T* WaitShown() {
        T* w = nullptr;
        FramesUntil([&] {
            w = manager->GetWindow<T>();
            return w && !w->isInAni();
        });
        return w;
    }
    void WaitGone() { FramesUntil([&] { return manager->NowOpenWindows().empty(); }); }
};

}  // namespace

TEST_F(ServicesTest, CheckAgeFourPaths) {
    enum class Step { Yes, No, OK, Back };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool answer;
        bool stored;
    };
    const Case cases[] = {
        {"yes to the first question", {Step::Yes}, true, true},
        {"no, then OK", {Step::No, Step::OK}, true, true},
        {"no, then no", {Step::No, Step::No}, false, false},
        {"no, then the back key", {Step::No, Step::Back}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalData::SetIsAgeConfirm(false);
        // A list instead of a single bool, so that a missing answer and a repeated answer both
        // fail the comparison with one element.
        std::vector<bool> got;
        manager->CheckAge([&](bool ok) { got.push_back(ok); });
        TextWindow* q = WaitShown<TextWindow>();
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->title->text, "コイン購入初回確認");
        EXPECT_EQ(q->text->text, "あなたのねんれいは 20さいいじょうですか?");
        if (c.steps[0] == Step::Yes) q->OnClick_OK();
        else q->OnClick_Close();
        // Only the first dialog is awaited here, not an empty window list, because a "no" brings
        // up the second window.
        FramesUntil([&] { return !manager->GetWindow<TextWindow>(); });
        if (c.steps.size() > 1) {
            AgeConfirmWindow* a = WaitShown<AgeConfirmWindow>();
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(got.empty());  // nothing answered before the second window closed
            if (c.steps[1] == Step::OK) a->OnClick_OK();
            else if (c.steps[1] == Step::No) a->OnClick_No();
            else {
                // The key goes in as scripted input and not as a call on the window, so its
                // routing to the open window is tested as well.
                Play("key Escape");
                Frames(1);
            }
        }
        WaitGone();
        EXPECT_EQ(got, (std::vector<bool>{c.answer}));
        // Only a yes is stored. After a refusal the flag stays false, and a false flag is what
        // makes CheckAge put the question.
        EXPECT_EQ(LocalData::IsAgeConfirm(), c.stored);
    }
    // Confirmed once: yes at once, no window.
    LocalData::SetIsAgeConfirm(true);
    std::vector<bool> got;
    manager->CheckAge([&](bool ok) { got.push_back(ok); });
    // No frame has run since the call, so the answer has to come from within CheckAge itself.
    EXPECT_EQ(got, (std::vector<bool>{true}));
    EXPECT_TRUE(manager->NowOpenWindows().empty());
}

TEST_F(ServicesTest, ShopOpensOnlyWhenTheStoreIsReady) {
    struct Case {
        const char* name;
        bool signedIn;
        // 0 lets the step succeed; another code makes it fail and turns up in the dialog's text,
        // as -1 does in "Code: -1".
        int initFail;
        int listFail;
        ObjKind kind;
        const char* opens;      // window class, or "" for none
        const char* errorText;  // the error dialog's text, or ""
    };
    const Case cases[] = {
        {"coins", true, 0, 0, ObjKind::KIND_CREDIT, "MapBuyCoinsWindow", ""},
        {"VIP tickets", true, 0, 0, ObjKind::KIND_ITEM, "MapVipWindow", ""},
        {"no store account", false, 0, 0, ObjKind::KIND_CREDIT, "", "Googleアカウントに ログイン出来ていません"},
        {"store fails to start", true, -1, 0, ObjKind::KIND_CREDIT, "", "初期化に失敗しました\nCode: -1"},
        {"product list fails", true, 0, -1, ObjKind::KIND_CREDIT, "", "購入リストの取得に失敗しました\nCode: -1"},
        {"a kind no shop sells", true, 0, 0, ObjKind::KIND_HEART, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::StorePlugin::Reset();
        platform::StorePlugin::SetAccountSignedIn(c.signedIn);
        PurchaseManager* pm = PurchaseManager::instance();
        // Cleared so that Start goes through the set-up again on the plugin just reset, instead of
        // relying on what an earlier case left.
        pm->isInit = false;
        pm->Start();  // the plugin's first start
        Frames(2);
        // The failure codes are set only after the first start has had its two frames. They are
        // meant for the set-up that opening the shop triggers; set earlier, they would hit the
        // start above.
        platform::StorePlugin::SetInitFailCode(c.initFail);
        platform::StorePlugin::SetProductListFailCode(c.listFail);
        LogCapture log;
        manager->OpenPurchaseWindow(c.kind);
        // The plugin answers on later frames, and start, product list and window follow one
        // another, so several frames are needed before the result is read.
        Frames(8);
        if (*c.errorText) {
            TextWindow* err = WaitShown<TextWindow>();
            ASSERT_NE(err, nullptr);
            EXPECT_EQ(err->title->text, "エラー");
            EXPECT_EQ(err->text->text, c.errorText);
            err->OnClick_OK();
            WaitGone();
        }
        // After a failure the error dialog has been closed, so the list must be empty and the name
        // "". Otherwise the last window in the list is the shop that opened.
        std::string opened = manager->NowOpenWindows().empty() ? "" : manager->NowOpenWindows().back()->WindowName();
        EXPECT_EQ(opened, c.opens);
        if (c.kind == ObjKind::KIND_HEART) {
            // A kind without a shop is refused with a log line only; the row expects neither a
            // dialog nor a window.
            EXPECT_TRUE(log.Contains("Cant Buy this!"));
        }
        // Holds for the failing rows too: each way out of the set-up has to take the loading icon
        // down.
        EXPECT_FALSE(manager->isLoadingIconShown());
        for (WindowBase* w : manager->NowOpenWindows()) w->CloseWindow();
        WaitGone();
    }

    // The set-up's answer without a window, and the development mode skipping the store.
    platform::StorePlugin::Reset();
    std::vector<bool> answers;
    manager->Setting.TypeOfPurchase = PurchaseSettings::PurchaseType::DEVELOPMENT;
    // Taken before the call, because earlier starts may already be counted. Development mode must
    // answer yes without moving this number.
    const int starts = platform::StorePlugin::startCount();
    manager->SettingPurchaseManager(ObjKind::KIND_CREDIT, PaymentItemType::publicItem, [&](bool ok) { answers.push_back(ok); });
    Frames(3);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_EQ(platform::StorePlugin::startCount(), starts);
    EXPECT_TRUE(manager->NowOpenWindows().empty());
}

TEST_F(ServicesTest, PauseSchedulesTheHeartsFullNotificationAndResumeCancelsIt) {
    DataManager* data = DataManager::Instance();
    // The interval and the maximum below come from the master data, so loading has to succeed
    // before they are read.
    ASSERT_TRUE(data->LoadMasterData());
    const int interval = data->IntervalRecoverHeart();
    const int max = data->MaxNumberHeart();
    ASSERT_GT(interval, 0);
    auto user = std::make_shared<UserInfo>();
    user->heart = max - 3;
    user->last_heart_recover_date = "2026-01-01 10:00:00";
    data->SetData<UserInfo>(user);
    // The server's time is fixed ten minutes after the last recovery, so the expected delay does
    // not depend on the day the test runs.
    data->SetData<ServerTime>(std::make_shared<ServerTime>(*ServerTime::ParseServerDate("2026-01-01 10:10:00")));
    platform::NotificationPlugin::Reset();

    manager->OnApplicationPause(true);
    ASSERT_EQ(platform::NotificationPlugin::pending().size(), 1u);
    const auto& n = platform::NotificationPlugin::pending()[0];
    EXPECT_EQ(n.id, 1);
    // Three hearts are missing and 600 seconds of the first interval have passed. With an interval
    // of 1800 seconds, for example, that gives (3 * 1800 - 600) * 1000 = 4800000 milliseconds.
    const long long expected = (3LL * interval - 600) * 1000;
    // One second of tolerance, as time may run on between setting the server's time and the pause.
    EXPECT_NEAR(static_cast<double>(n.delayMs), static_cast<double>(expected), 1000.0);
    EXPECT_EQ(n.message, "ハートが全回復しましたにゃ");
    EXPECT_EQ(n.color, 0xFF4444);
    EXPECT_EQ(platform::NotificationPlugin::cancelled(), (std::vector<int>{1}));  // cancelled before scheduling

    manager->OnApplicationPause(false);
    EXPECT_TRUE(platform::NotificationPlugin::pending().empty());

    // Full hearts: nothing; the flag off: nothing, and resuming still cancels id 1.
    user->heart = max;
    // With no heart left to recover the call returns -1.
    EXPECT_EQ(Quarn::LocalPushManager::Instance()->SendNotification(Quarn::LocalPushManager::PushType::LifeNotification, {}, {}), -1);
    // Zero hearts would otherwise call for a notification, so the empty schedule below is owed to
    // the switch alone.
    user->heart = 0;
    Quarn::LocalPushManager::Instance()->LocalPushActive(Quarn::LocalPushManager::PushType::LifeNotification, false);
    // The switch is saved under the type's name. Reading with a default of 1 tells a stored 0 from
    // a key that was never written.
    EXPECT_EQ(Prefs::GetInt("LifeNotification", 1), 0);
    platform::NotificationPlugin::Reset();
    // Quitting takes the place of the pause here, so this way out of the game must respect the
    // switch too.
    manager->OnApplicationQuit();
    EXPECT_TRUE(platform::NotificationPlugin::scheduled().empty());
    manager->OnApplicationPause(false);
    EXPECT_EQ(platform::NotificationPlugin::cancelled(), (std::vector<int>{1}));
}
