// The title scene as the game starts it (local server type, built-in resources): the
// wait before taps count, the publisher's SDK flag, logo and prompt, the way out to the
// loading scene, the message of the last server answer, the version label, the menu with
// its cache clear, the title music and the game-services sign-in.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFixture.h"
#include "game/data/assets/AssetBundleProcessor.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/assets/ImageLocalCache.h"
#include "game/data/net/HTTP.h"
#include "game/data/net/LocalData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/GameSetup.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/scenes/TitleMainWindow.h"
#include "game/framework/scenes/TitleManager.h"
#include "game/framework/scenes/TitleMenuWindow.h"
#include "game/framework/scenes/TitleUIManager.h"
#include "game/framework/scenes/TransferAccount.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/scenes/TitleAgreeTermsWindow.h"
#include "game/framework/scenes/TitleTransferDataWindow.h"
#include "game/framework/util/GlobalSettings.h"
#include "game/services/OrvaneResManager.h"
#include "game/services/ToWebViewWindowPara.h"
#include "game/services/WebViewWindow.h"
#include "platform/gameservices/GameServices.h"
#include "platform/notify/NotificationPlugin.h"
#include "game/services/AdsManager.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/sns/SocialSdk.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace engine;
using Sdk = platform::PublisherSdk;

namespace {

// Boots the whole game into the title scene and steps it frame by frame, driving it with scripted
// taps, direct window calls and flags set by hand. Where a test needs platform answers or stored
// settings, it puts them in place before Boot, because the title acts on them as it comes up.
// After that it waits with FramesUntil for a window, a flag or a log line. The state under test
// sits in shared managers for windows, SDK results and data, so table tests whose rows need a
// fresh start restart the engine for each row.
class TitleSceneTest : public UIFixture {
protected:
    // Starts the game in the title scene, as the executable does (0.1 s a frame).
    void Boot() {
        // The setup has to come before the load, since the scene's objects use what it registers.
        // The load is asynchronous, so one frame is run before the UI manager is looked up. A
        // failed assertion here returns from this helper, not from the calling test.
        lumora::SetupGame();
        SceneManager::LoadSceneAsync("Title");
        Frames(1);
        ASSERT_NE(TitleUIManager::Instance(), nullptr);
    }
    // Steps until pred holds (at most max frames); true when it did.
    static bool FramesUntil(const std::function<bool()>& pred, int max = 60) {
        // The condition is tested before each step, so one that already holds costs no frame. It
        // is evaluated once more for the result: with max 3 and a condition that stays false, that
        // makes three frames and four evaluations. Predicates must therefore bear being called
        // twice in a row, as those that look up a window do.
        for (int i = 0; i < max && !pred(); ++i) Frames(1);
        return pred();
    }
    static TitleUIManager* UI() { return TitleUIManager::Instance(); }
    static TitleMainWindow* Main() { return UI()->GetWindow<TitleMainWindow>(); }
    // A missing manager counts as not started, so this can be polled from the first frame. The
    // flag is read with load() because the SDK may set it from a thread of its own.
    static bool SdkUp() {
        OrvaneResManager* o = OrvaneResManager::instance();
        return o && o->isSDKStarted.load();
    }
    // Open alone is not enough: a window that is still animating does not count as shown. Null is
    // accepted, so a lookup can be passed straight in and polled until the window exists.
    static bool Shown(WindowBase* w) { return w && w->IsOpen() && !w->isInAni(); }
    // The path is relative to the window's own transform. A null window, an unknown path and an
    // object without a Button all give nullptr, and callers that press the result at once rely on
    // the path being right.
    static Button* ButtonAt(WindowBase* w, const std::string& path) {
        Transform* t = w ? w->transform()->Find(path) : nullptr;
        return t ? t->gameObject()->GetComponent<Button>() : nullptr;
    }
    static bool Active(const Ref<Image>& image) { return image && image->gameObject()->activeSelf(); }
    // Runs until the main window takes taps and the SDK is up.
    void WaitUntilTapsCount() {
        // Two independent conditions have to be met, the title's own wait and the SDK flag, and
        // either may be the last. The limit of 40 frames is 4 s of game time.
        ASSERT_TRUE(FramesUntil([] { return Main() && Main()->IsCanIn && SdkUp(); }, 40));
    }
    TextWindow* WaitForDialog() {
        TextWindow* w = nullptr;
        // The predicate stores each lookup in w, so the pointer returned is the one seen last. It
        // can be null or still animating when the wait ran out, and this check is non-fatal
        // because the helper returns a value; callers assert on the pointer themselves.
        EXPECT_TRUE(FramesUntil([&] { return Shown(w = UI()->GetWindow<TextWindow>()); }));
        return w;
    }
};

TEST_F(TitleSceneTest, ALocalRunLeavesForLoadingOnATapAfterTheWaitWithoutARequest) {
    LogCapture log;
    Boot();
    // The sound checks below read PlaySE lines from the captured log, so sound logging is switched
    // on before the first tap.
    SoundManager::Instance()->IsLog = true;
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(Main()->ver->text, TitleMainWindow::VersionText());
    // The pending local notification is cancelled as the title starts.
    const auto& cancelled = platform::NotificationPlugin::cancelled();
    EXPECT_NE(std::find(cancelled.begin(), cancelled.end(), 1), cancelled.end());

    // 1.0 s in: the SDK is up but the wait is not over; the tap does nothing.
    Frames(9);
    ASSERT_TRUE(SdkUp());
    Play("tap 375 900");
    Frames(2);
    // A tap on this same point starts the game further down, so the missing start sound shows that
    // the wait held it back and not that the tap missed its target.
    EXPECT_FALSE(Main()->IsCanIn);
    EXPECT_FALSE(log.Contains("PlaySE() : SE_009"));

    WaitUntilTapsCount();
    // At 0.1 s a frame, 18 frames give 1.8 s and pass, while 19 give 1.9 s and fail. The extra
    // 0.05 s is half a step of room for rounding in the summed time.
    EXPECT_LE(Time::time(), 1.85f);
    Play("tap 375 900");
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("PlaySE() : SE_009"); }, 3));
    EXPECT_EQ(log.Count("PlaySE() : ButtonClick"), 0) << "the start sounds its own effect, no click on top";
    // Either of two sounds may accompany the start, so the test accepts both. The whole log is
    // printed on failure to show which one came instead.
    EXPECT_TRUE(log.Contains("PlaySE() : SE_13") || log.Contains("PlaySE() : SE_14")) << log.Text();
    EXPECT_TRUE(UI()->IsForbidAllPlayerUIInput()) << "no second tap while the title fades away";
    EXPECT_TRUE(UI()->IsInFade());
    ASSERT_TRUE(FramesUntil([] { return SceneManager::GetActiveScene().name == "Loading"; }, 40));
    EXPECT_TRUE(log.Contains("ChangeScene -> Loading"));
    EXPECT_FALSE(log.Contains("title_init"));
    // An HTTP object that was not created at all passes as well. If there is one, its queue has to
    // be empty, which together with the missing title_init line shows that a local run asks the
    // server for nothing.
    EXPECT_TRUE(!HTTP::IsExist() || HTTP::Instance()->packetList.empty());
}

TEST_F(TitleSceneTest, TapsWaitForTheSdkFlagWhileTheMenuDoesNot) {
    // Analytics that do not answer keep the SDK flag down for the whole test, until it is set by
    // hand near the end. The scripts must be in place before Boot, because the title starts the
    // SDK.
    Sdk::ScriptAnalytics(Sdk::Behavior::Never);
    Sdk::ScriptLogo(Sdk::Behavior::Succeed, 3);
    LogCapture log;
    Boot();
    SoundManager::Instance()->IsLog = true;
    // The title's own wait runs out although the SDK is not up. From here on the SDK flag is the
    // one thing that holds a tap back.
    ASSERT_TRUE(FramesUntil([] { return Main()->IsCanIn; }, 30));
    EXPECT_FALSE(SdkUp());
    EXPECT_FALSE(Active(UI()->myRender_TapToStart)) << "the prompt waits for the SDK";
    Play("tap 375 900");
    Frames(5);
    // A start would leave two traces, its sound and the block on player input. Both are checked
    // after five frames, enough for a late reaction to show.
    EXPECT_FALSE(log.Contains("PlaySE() : SE_009"));
    EXPECT_FALSE(UI()->IsForbidAllPlayerUIInput());

    // The publisher's logo is shown once downloaded; a tap on it asks for the games page.
    ASSERT_TRUE(Active(UI()->myImg_Logo));
    ASSERT_NE(AdsManager::instance, nullptr) << "the advert manager comes with the publisher SDK";
    EXPECT_TRUE(AdsManager::instance->isInitialized);
    EXPECT_EQ(UI()->myImg_Logo->sprite, OrvaneResManager::instance()->myImg_Logo);
    Play("tap 375 1184");
    Frames(2);
    EXPECT_EQ(Sdk::gamesPageOpens(), 1);
    // Counts cover the whole capture, so they are running totals: 1 after the logo and 2 after the
    // menu button. A click wrongly sounded by the earlier tap on the screen would show up here
    // too.
    EXPECT_EQ(log.Count("PlaySE() : ButtonClick"), 1) << "the logo is a button and clicks";

    // The menu opens without the SDK; its transfer button follows the remote switch.
    Play("tap 634 70");
    TitleMenuWindow* menu = nullptr;
    // The predicate looks the window up again before it uses the pointer. This matters the second
    // time round, when menu still holds the address of the window that was closed.
    ASSERT_TRUE(FramesUntil([&] { return Shown(menu = UI()->GetWindow<TitleMenuWindow>()); }));
    EXPECT_EQ(log.Count("PlaySE() : ButtonClick"), 2) << "one click for the menu button, none from the tap area under it";
    EXPECT_FALSE(menu->myBtn_DataTransfer->activeSelf());
    ButtonAt(menu, "content/CloseButton")->Press();
    ASSERT_TRUE(FramesUntil([] { return !UI()->GetWindow<TitleMenuWindow>(); }));
    // The switch is changed while the menu is closed, and the next opening has to show the button.
    // Nothing is asserted about a menu that is already open.
    OrvaneResManager::instance()->myIsDataTransfer = true;
    Main()->OnClick_Menu();
    ASSERT_TRUE(FramesUntil([&] { return Shown(menu = UI()->GetWindow<TitleMenuWindow>()); }));
    EXPECT_TRUE(menu->myBtn_DataTransfer->activeSelf());

    // A late flag (the SDK's own thread) shows up on the next frame.
    OrvaneResManager::instance()->isSDKStarted = true;
    // One frame is enough, so the title has to look at the flag while it runs and not just when it
    // starts.
    Frames(1);
    EXPECT_TRUE(Active(UI()->myRender_TapToStart));
}

TEST_F(TitleSceneTest, TheSdkFlagMayBeWrittenOffTheMainThreadAndAfterAFailedStart) {
    // Both services fail here, yet the flag still has to come up: taps wait for it, and a player
    // with a failed SDK would otherwise be stuck on the title.
    Sdk::ScriptStart(Sdk::Behavior::Fail, 2);
    Sdk::ScriptAnalytics(Sdk::Behavior::Fail, 2, true);
    LogCapture log;
    Boot();
    ASSERT_TRUE(FramesUntil(&SdkUp, 20));
    EXPECT_TRUE(log.Contains("Could not resolve all analytics dependencies"));
    // The checks that follow are about things that must not appear, so the game runs another
    // second to give a late logo or advert manager the chance to show.
    Frames(10);
    EXPECT_EQ(OrvaneResManager::instance()->myImg_Logo, nullptr) << "no logo without the publisher SDK";
    EXPECT_FALSE(Active(UI()->myImg_Logo));
    EXPECT_EQ(AdsManager::instance, nullptr) << "no advert manager without the publisher SDK";

    // One manager per run: the title reloaded keeps it, and its flags.
    OrvaneResManager* first = OrvaneResManager::instance();
    SceneManager::LoadSceneAsync("Title");
    Frames(3);
    EXPECT_EQ(OrvaneResManager::instance(), first);
    // The start count stays at 1 over two title loads. The prompt is back within three frames
    // because the kept manager still has its flag set, not because the SDK started again.
    EXPECT_EQ(Sdk::startCount(), 1);
    EXPECT_TRUE(Active(UI()->myRender_TapToStart));
}

TEST_F(TitleSceneTest, MessageOfEachLastAnswer) {
    struct Row {
        RESPONSE_STATE state;
        std::string maintenance;
        std::string title, text;
    };
    // A maintenance text is split into title and body when it holds exactly one @. With two, as in
    // a@b@c, or none, the whole text is the body under the default title, and an empty part before
    // the @ also falls back to that title. A backslash followed by n in the answer becomes a real
    // line break.
    const std::vector<Row> rows = {
        {RESPONSE_STATE::MAINTENENCE, "臨時メンテナンス@15時まで\\nお待ちください", "臨時メンテナンス",
         "15時まで\nお待ちください"},
        {RESPONSE_STATE::MAINTENENCE, "a@b@c", "メンテナンス", "a@b@c"},
        {RESPONSE_STATE::MAINTENENCE, "ただいまメンテナンス中です", "メンテナンス", "ただいまメンテナンス中です"},
        {RESPONSE_STATE::MAINTENENCE, "@本文だけ", "メンテナンス", "本文だけ"},
        {RESPONSE_STATE::VERSION_UPDATE, "", "アップデート報告", "最新のバージョンに アップデートを お願いいたします"},
        {RESPONSE_STATE::FORCE_TO_TITLE, "", "エラー", "予期せぬエラーが 発生しました タイトル画面に戻ります"},
        {RESPONSE_STATE::INVALID_UUID, "", "引き継ぎ完了",
         "この端末のプレイヤー データは 他の端末に 引き継がれました 新規にゲームを始めます"},
        {RESPONSE_STATE::NO_RESPONSE, "", "通信エラー", "タイムアウトしました 通信環境をご確認の上 再度お試しください"},
        {RESPONSE_STATE::NORMAL, "x@y", "", ""},
        {RESPONSE_STATE::NONE, "", "", ""},
        {RESPONSE_STATE::FAIL_AND_RETRYABLE, "", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(ToString(r.state)) + " " + r.maintenance);
        // The message is worked out from the two arguments alone, so this table needs no booted
        // scene. For NORMAL the text x@y is ignored, and the empty title and body stand for no
        // message.
        TitleManager::Message m = TitleManager::MessageFor(r.state, r.maintenance);
        EXPECT_EQ(m.title, r.title);
        EXPECT_EQ(m.text, r.text);
    }
}

TEST_F(TitleSceneTest, TheMessageWindowOpensAtTheStartAndOnlyTheUpdateOpensTheStore) {
    struct Row {
        RESPONSE_STATE state;
        std::vector<std::string> opened;
    };
    for (const Row& r : {Row{RESPONSE_STATE::VERSION_UPDATE, {"market://details?id=" + Application::identifier()}},
                         Row{RESPONSE_STATE::FORCE_TO_TITLE, {}}, Row{RESPONSE_STATE::NORMAL, {}}}) {
        SCOPED_TRACE(ToString(r.state));
        // Each row gets a fresh engine, because the message is decided as the title starts. The
        // URL handler and the last answer are set after the restart and before Boot.
        StopEngine();
        StartEngine();
        std::vector<std::string> opened;
        Application::SetOpenUrlHandler([&](const std::string& url) { opened.push_back(url); });
        DataManager::LastResponseState = r.state;
        Boot();
        Frames(1);
        TextWindow* w = UI()->GetWindow<TextWindow>();
        if (r.state == RESPONSE_STATE::NORMAL) {
            EXPECT_EQ(w, nullptr);
            // The handler refers to this row's local list, so it is removed on both ways out of
            // the row before the list goes away.
            Application::SetOpenUrlHandler(nullptr);
            continue;
        }
        ASSERT_TRUE(FramesUntil([&] { return Shown(w); }));
        EXPECT_EQ(w->title->text, TitleManager::MessageFor(r.state, "").title);
        w->OnClick_OK();
        ASSERT_TRUE(FramesUntil([] { return !UI()->GetWindow<TextWindow>(); }));
        EXPECT_EQ(opened, r.opened);
        EXPECT_EQ(DataManager::LastResponseState, r.state) << "kept until the next answer";
        Application::SetOpenUrlHandler(nullptr);
    }
}

TEST_F(TitleSceneTest, AnAccountMovedAwayWipesEveryPreferenceBeforeItsMessage) {
    // The seeds come from different owners: the user keys, the agreed terms and the transfer
    // account, whose password is not kept with the preferences. A wipe that covered just the user
    // keys would fail the loop below.
    Prefs::SetString("uuid", "0f8fad5b-d9cb-469f-a165-70867728950e");
    Prefs::SetString("userId", "enciphered");
    Prefs::SetString("crypt", "abc");
    LocalData::SetIsAgreeTerms(true);
    TransferAccount::SetMail("cat@example.com");
    ASSERT_TRUE(TransferAccount::SetPassword("nyan1234"));
    DataManager::LastResponseState = RESPONSE_STATE::INVALID_UUID;
    LogCapture log;
    Boot();
    TextWindow* w = WaitForDialog();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title->text, "引き継ぎ完了");
    EXPECT_TRUE(log.Contains("--------Delete Player Info----------"));
    // The keys are checked while the message is still open, which shows that the wipe does not
    // wait for the player's OK.
    for (const char* key : {"uuid", "userId", "crypt", "cat_localData_agreeTerms", "Transfar_Mail"})
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_EQ(TransferAccount::Password(), "");
    EXPECT_FALSE(LocalData::IsUserCreated());
}

TEST_F(TitleSceneTest, VersionLabelNamesTheBundleAndServerOffProduction) {
    Boot();
    // The bundle version and server type are changed after Boot, and the text follows them because
    // it is built anew on each call. On the production type the bundle, company and server parts
    // are all dropped.
    AssetBundleProcessor::SetAssetBundleVersion("1.2.3");
    DataManager* dm = DataManager::Instance();
    const std::string ver = "ver " + Application::version();
    dm->ServerType = ServerType::DebugServer;
    EXPECT_EQ(TitleMainWindow::VersionText(), ver + " # as 1.2.3 (" + Application::companyName() + ", DebugServer)");
    dm->ServerType = ServerType::HonbanServer;
    EXPECT_EQ(TitleMainWindow::VersionText(), ver);
}

TEST_F(TitleSceneTest, CacheClearStartsTheDownloadsOverEvenWithoutBundles) {
    AssetBundleProcessor::SetAssetBundleVersion("1.0.5");
    Boot();
    const std::string images = ImageDownloader::ImageLocalCache::RootPath();
    // A file is put into the image cache so that the clear has something to remove. The temporary
    // stream closes at the end of its statement, so the file is on disk before the menu is used.
    std::filesystem::create_directories(images);
    std::ofstream(images + "/banner.png") << "x";
    WaitUntilTapsCount();
    // Kept for comparing addresses at the end. The loader it points to is gone by then, so it must
    // not be dereferenced.
    AssetLoader* oldLoader = AssetLoader::Instance();

    Main()->OnClick_Menu();
    TitleMenuWindow* menu = nullptr;
    ASSERT_TRUE(FramesUntil([&] { return Shown(menu = UI()->GetWindow<TitleMenuWindow>()); }));
    LogCapture log;
    ButtonAt(menu, "content/Buttons/Cache")->Press();
    TextWindow* ask = WaitForDialog();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->title->text, "キャッシュクリア");
    EXPECT_EQ(ask->text->text, "本当にクリアしますか");
    EXPECT_EQ(UI()->GetWindow<TitleMenuWindow>(), nullptr) << "the menu closed first";
    ask->OnClick_OK();
    // The question and the confirmation are both TextWindows, so being shown does not tell them
    // apart and the body text is compared as well. The null check comes first because no window
    // may be open between the two.
    ASSERT_TRUE(FramesUntil([] { return UI()->GetWindow<TextWindow>() && Shown(UI()->GetWindow<TextWindow>()) &&
                                        UI()->GetWindow<TextWindow>()->text->text == "キャッシュをクリアしました"; }));
    EXPECT_TRUE(log.Contains("Cache Clear"));
    EXPECT_TRUE(log.Contains("-----------ClearCache------------"));
    // The version goes back to 0.0.1 both in memory and in the stored preferences. Without the
    // stored half, the next run would start from 1.0.5 again.
    EXPECT_EQ(AssetBundleProcessor::AssetBundleVersion(), "0.0.1");
    EXPECT_EQ(Prefs::GetString("bundle_version"), "0.0.1");
    EXPECT_FALSE(std::filesystem::exists(images));
    Frames(3);
    EXPECT_FALSE(AssetLoader::IsExistNoCreate()) << "the old loader is gone 0.2 s later";

    UI()->GetWindow<TextWindow>()->OnClick_OK();
    ASSERT_TRUE(FramesUntil([] { return !UI()->GetWindow<TextWindow>(); }));
    // Existence is asked before Instance() is called, so the new loader has to come from closing
    // the message and not from this test's own access.
    ASSERT_TRUE(AssetLoader::IsExistNoCreate());
    EXPECT_NE(AssetLoader::Instance(), oldLoader);
    EXPECT_TRUE(AssetLoader::Instance()->isInit);
}

TEST_F(TitleSceneTest, TheBuiltInTitleMusicPlaysOnlyWhenTheTrackGaveNoClip) {
    for (bool dropClip : {false, true}) {
        SCOPED_TRACE(dropClip ? "no clip" : "clip");
        StopEngine();
        StartEngine();
        LogCapture log;
        Boot();
        Frames(3);  // the track has started (0.1 s after it was chosen)
        SoundManager* s = SoundManager::Instance();
        ASSERT_EQ(s->NowBGM(), BGM::Title);
        ASSERT_NE(s->BGMSource()->clip(), nullptr);
        // The track's clip was there just before, so the missing clip is this test's doing. The
        // next six frames, 0.6 s, give the title time to notice and put the built-in clip in.
        if (dropClip) s->BGMSource()->SetClip(nullptr);
        Frames(6);
        ASSERT_NE(s->BGMSource()->clip(), nullptr);
        EXPECT_EQ(s->BGMSource()->clip()->name, dropClip ? "bgm_local_Title" : "bgm_009");
        EXPECT_EQ(log.Contains("player loacl bgm"), dropClip);
    }
}

TEST_F(TitleSceneTest, GameServicesSignInOnlyWhenThePlayerHadSignedIn) {
    struct Row {
        std::string stored;
        platform::GameServices::Behavior answer;
        int attempts;
        bool success;
    };
    // The stored word decides whether a sign-in is tried, and the scripted answer decides how it
    // ends. LOGIN with a failing answer gives one attempt, an active service and no authenticated
    // player; LOGOUT gives no attempt even though the service would accept.
    for (const Row& r : {Row{"LOGIN", platform::GameServices::Behavior::Succeed, 1, true},
                         Row{"LOGIN", platform::GameServices::Behavior::Fail, 1, false},
                         Row{"LOGOUT", platform::GameServices::Behavior::Succeed, 0, false},
                         Row{"", platform::GameServices::Behavior::Succeed, 0, false}}) {
        SCOPED_TRACE(r.stored);
        StopEngine();
        StartEngine();
        // An empty entry in the table means the key is not written at all, as on a first run.
        if (!r.stored.empty()) Prefs::SetString("LOGIN", r.stored);
        platform::GameServices::ScriptSignIn(r.answer);
        LogCapture log;
        Boot();
        Frames(3);
        EXPECT_EQ(platform::GameServices::authenticateCount(), r.attempts);
        EXPECT_EQ(platform::GameServices::isActive(), r.attempts > 0);
        EXPECT_EQ(platform::GameServices::isAuthenticated(), r.success);
        EXPECT_EQ(log.Contains("Login Success"), r.success);
        // A failed sign-in leaves LOGIN stored as well, so the next start tries again.
        EXPECT_EQ(Prefs::GetString("LOGIN"), r.stored) << "the title only reads the key";
    }
}

TEST_F(TitleSceneTest, ASocialLoginIsLoggedOutOnlyOnADeviceWithoutAUser) {
    for (bool userStored : {false, true}) {
        SCOPED_TRACE(userStored ? "user stored" : "no user");
        StopEngine();
        StartEngine();
        if (userStored) Prefs::SetString("userId", "enciphered");
        platform::SocialSdk::SetLoggedIn("100000000000001");
        Boot();
        Frames(5);
        // With a stored user the title does not start the social SDK at all. The test then starts
        // it itself, since the login state is checked on an initialised SDK.
        EXPECT_EQ(platform::SocialSdk::initCount(), userStored ? 0 : 1);
        if (userStored) platform::SocialSdk::Init([] {}, [](bool) {});
        Frames(2);
        ASSERT_TRUE(platform::SocialSdk::IsInitialized());
        EXPECT_EQ(platform::SocialSdk::IsLoggedIn(), userStored);
    }
}

// The hidden transfer button leaves no hole: the other two sit together in the middle.
TEST_F(TitleSceneTest, TheMenuClosesUpOverTheHiddenTransferButton) {
    Boot();
    WaitUntilTapsCount();
    auto centreY = [](TitleMenuWindow* menu, const char* button) {
        return ButtonAt(menu, std::string("content/Buttons/") + button)->transform()->position().y;
    };
    for (bool transfer : {false, true}) {
        SCOPED_TRACE(transfer ? "transfer shown" : "transfer hidden");
        // The switch is set before the menu opens, and each round opens a new menu, so both
        // layouts are built from scratch.
        OrvaneResManager::instance()->myIsDataTransfer = transfer;
        auto* menu = UI()->Open<TitleMenuWindow>();
        ASSERT_TRUE(FramesUntil([&] { return Shown(menu); }));
        EXPECT_EQ(menu->myBtn_DataTransfer->activeSelf(), transfer);
        const float group = menu->transform()->Find("content/Buttons")->position().y;
        const float cache = centreY(menu, "Cache"), terms = centreY(menu, "Terms");
        EXPECT_GT(cache, terms);
        if (transfer) {
            const float top = centreY(menu, "DataTransfer");
            // Three buttons sit at equal distances with the middle one on the group's centre. With
            // two, the midpoint between them has to be that centre: buttons at 40 and -40 around a
            // group at 0 pass, while ones left at 0 and -80 fail.
            EXPECT_NEAR(top - cache, cache - terms, 0.5f);
            EXPECT_NEAR(cache, group, 0.5f);
        } else {
            EXPECT_NEAR((cache + terms) / 2, group, 0.5f);
        }
        menu->CloseWindow();
        // One open window means that just the main window is left, so the next round does not find
        // the closing menu.
        ASSERT_TRUE(FramesUntil([] { return UI()->NowOpenWindows().size() == 1; }));
    }
}

// Only the local and test server types have built-in pages; a page we lack, or the
// staging and production servers' pages, show the address alone. The text scrolls.
TEST_F(TitleSceneTest, ThePageTextScrollsAndOnlyOurOwnServersHaveBuiltInPages) {
    Boot();
    WaitUntilTapsCount();
    DataManager* dm = DataManager::Instance();
    const std::string kiyaku = GlobalSettings::GetStaticPageURL(WebViewKind::Kiyaku);
    EXPECT_TRUE(WebViewWindow::LocalPage(kiyaku));
    // A query and a fragment do not change which page is meant. A path that climbs upwards and the
    // right path on another host both give no page, so host and path have to match.
    EXPECT_TRUE(WebViewWindow::LocalPage(kiyaku + "?user_id=1#top"));
    EXPECT_FALSE(WebViewWindow::LocalPage(GlobalSettings::GetStaticPageURL(WebViewKind::Help)));
    EXPECT_FALSE(WebViewWindow::LocalPage(GlobalSettings::AttachDomain("../../UI/TextWindow")));
    EXPECT_FALSE(WebViewWindow::LocalPage("https://elsewhere.example.com/v12/info/static/kiyaku"));
    dm->ServerType = ServerType::TestFlight;
    EXPECT_TRUE(WebViewWindow::LocalPage(GlobalSettings::GetStaticPageURL(WebViewKind::Privacy)));
    dm->ServerType = ServerType::StagingServer;
    EXPECT_FALSE(WebViewWindow::LocalPage(GlobalSettings::GetStaticPageURL(WebViewKind::Kiyaku)));
    // The type goes back to Local before the window opens, because the rest of the test needs the
    // long built-in text.
    dm->ServerType = ServerType::Local;

    UI()->Open<WebViewWindow>(std::make_shared<ToWebViewWindowPara>("利用規約", kiyaku));
    WebViewWindow* page = nullptr;
    ASSERT_TRUE(FramesUntil([&] { return Shown(page = UI()->GetWindow<WebViewWindow>()); }));
    // Two frames let the text and the scroll area be laid out before their sizes are compared.
    Frames(2);
    auto* body = page->txtPage->rectTransform();
    auto* viewport = page->scrollPage->viewport.get();
    ASSERT_NE(viewport, nullptr);
    ASSERT_GT(body->rect().height, viewport->rect().height) << "the terms are longer than the view";
    const float before = body->position().y;
    page->scrollPage->SetVerticalNormalizedPosition(0);
    Frames(2);
    // Scrolling towards the end moves the text up, so its y grows. The position noted before is
    // the top, which is where the reload has to bring it back.
    EXPECT_GT(body->position().y, before) << "scrolled towards the end";
    page->OnClick_ReLoad();
    Frames(1);
    EXPECT_NEAR(body->position().y, before, 0.5f) << "a load starts at the top";
}

TEST_F(TitleSceneTest, PageButtonsOpenTheirPagesAndTheTransferButtonTheTransferMenu) {
    Boot();
    WaitUntilTapsCount();
    struct Row {
        std::function<WindowBase*()> open;
        std::string button, title;
        WebViewKind page;
    };
    // Each row carries a function and not a window, so the window is opened when its turn comes,
    // after the previous one has closed.
    const std::vector<Row> rows = {
        {[] { return UI()->Open<TitleMenuWindow>(); }, "content/Buttons/Terms", "利用規約", WebViewKind::Kiyaku},
        {[] { return UI()->Open<TitleAgreeTermsWindow>(); }, "content/Terms", "利用規約", WebViewKind::Kiyaku},
        {[] { return UI()->Open<TitleAgreeTermsWindow>(); }, "content/Privacy", "プライバシーポリシー", WebViewKind::Privacy},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title + " " + r.button);
        WindowBase* w = r.open();
        ASSERT_TRUE(FramesUntil([&] { return Shown(w); }));
        ButtonAt(w, r.button)->Press();
        WebViewWindow* page = nullptr;
        ASSERT_TRUE(FramesUntil([&] { return Shown(page = UI()->GetWindow<WebViewWindow>()); }));
        EXPECT_EQ(page->txtTitle->text, r.title);
        EXPECT_EQ(page->m_Url, GlobalSettings::GetStaticPageURL(r.page));
        EXPECT_EQ(page->txtAddress->text, page->m_Url);
        EXPECT_TRUE(page->WebView()->hasPage()) << "a built-in page for the local server type";
        EXPECT_EQ(page->txtPage->text, page->WebView()->pageText());
        EXPECT_TRUE(page->txtPage->text.starts_with(r.page == WebViewKind::Kiyaku ? "ルモラ 利用規約" : "プライバシーポリシー"))
            << page->txtPage->text;
        // The text shown has to be free of markup, so no opening angle bracket may be left over
        // from the page.
        EXPECT_EQ(page->txtPage->text.find('<'), std::string::npos);
        EXPECT_TRUE(w->IsOpen()) << "the page opens over the window";
        page->OnClick_Close();
        w->CloseWindow();
        ASSERT_TRUE(FramesUntil([] { return UI()->NowOpenWindows().size() == 1; }));
    }

    OrvaneResManager::instance()->myIsDataTransfer = true;
    auto* menu = UI()->Open<TitleMenuWindow>();
    ASSERT_TRUE(FramesUntil([&] { return Shown(menu); }));
    ButtonAt(menu, "content/Buttons/DataTransfer")->Press();
    ASSERT_TRUE(FramesUntil([] { return Shown(UI()->GetWindow<TitleTransferDataWindow>()); }));
    // The transfer button replaces the menu, unlike the page buttons above, which leave their
    // window open underneath.
    EXPECT_EQ(UI()->GetWindow<TitleMenuWindow>(), nullptr);
}

}  // namespace
