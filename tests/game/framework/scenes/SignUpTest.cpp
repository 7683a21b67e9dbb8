// The title against the fake server: a new player through the terms and the sex choice
// to a created, logged-in user; a stored player straight to the login; and the two ways
// a failed request must not leave the title stuck.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "game/data/net/CryptographicProtection.h"
#include "game/data/net/LocalData.h"
#include "game/data/requests/Connections.h"
#include "game/framework/boot/GameSetup.h"
#include "game/framework/scenes/SexSelectWindow.h"
#include "game/framework/scenes/TitleAgreeTermsWindow.h"
#include "game/framework/scenes/TitleMainWindow.h"
#include "game/framework/scenes/TitleMenuWindow.h"
#include "game/framework/scenes/TitleUIManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/services/OrvaneResManager.h"
#include "tests/game/data/net/HttpTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Plays the title screen frame by frame against a fake server, pressing real window buttons and
// scripted keys, then checks the windows, the stored player data and the commands the server
// received. Each test calls Boot before it touches a window, because the helpers look windows up
// through the title's UI manager. WaitShown supplies the pointer that Press and ExpectChoosing
// then work on. A stored player has to be created before Boot, and a server fault has to be queued
// before the press that should meet it.
class SignUpTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        Settings::Set("serverType", "DebugServer");
        // The callback captures this and reads script_ every frame, so it must be unregistered
        // before the fixture goes away. TearDown does that first, using the handle kept in keys_.
        keys_ = Engine::AddSystem(
            FramePhase::Input, [this] { script_.Apply(Time::frameCount(), Time::unscaledDeltaTime()); }, -100);
    }
    void TearDown() override {
        Engine::RemoveSystem(keys_);
        ServerTest::TearDown();
    }

    // The title as the game starts it (a quarter second a frame), ready for a tap.
    void Boot() {
        lumora::SetupGame();
        SceneManager::LoadSceneAsync("Title");
        // The title counts as ready only when its main window accepts entry and the SDK reports
        // that it has started. A failed ASSERT in here leaves Boot but not the calling test.
        ASSERT_TRUE(RunUntil([] {
            OrvaneResManager* o = OrvaneResManager::instance();
            return Main() && Main()->IsCanIn && o && o->isSDKStarted.load();
        }));
        ResetScene();  // so that WentToTitle tells of a return to the title
    }
    // The script line is stamped with the current frame number, so at frame 120 "Escape" becomes
    // "frame 120 key Escape". The two frames afterwards let the input system apply it and the
    // windows react.
    void Key(const std::string& key) {
        std::string error;
        ASSERT_TRUE(script_.LoadText("frame " + std::to_string(Time::frameCount()) + " key " + key, &error)) << error;
        Frames(2);
    }
    static TitleUIManager* UI() { return TitleUIManager::Instance(); }
    static TitleMainWindow* Main() { return UI() ? UI()->GetWindow<TitleMainWindow>() : nullptr; }
    // A window still sliding in or out does not count as shown, and neither does a missing one.
    static bool Shown(WindowBase* w) { return w && w->IsOpen() && !w->isInAni(); }
    template <class W>
    static W* WaitShown() {
        W* w = nullptr;
        // The assignment inside the predicate looks the window up again on each poll, since it may
        // not exist yet at the first. EXPECT is used because ASSERT cannot stand in a function
        // that returns a value; after a timeout the result may be null, so callers check it.
        EXPECT_TRUE(RunUntil([&] { return Shown(w = UI()->GetWindow<W>()); }));
        return w;
    }
    // The button component is pressed directly, with no pointer position involved. A missing
    // window, child or button fails with the path as its message, and no frame is run here.
    static void Press(WindowBase* w, const std::string& path) {
        Transform* t = w ? w->transform()->Find(path) : nullptr;
        Button* b = t ? t->gameObject()->GetComponent<Button>() : nullptr;
        ASSERT_NE(b, nullptr) << path;
        b->Press();
    }
    static void TapTitle() { Press(Main(), "TapArea"); }
    static bool InLoading() { return SceneManager::GetActiveScene().name == "Loading"; }
    // The sex window in its choosing layout, reached the way a new player reaches it.
    SexSelectWindow* ToSexWindow() {
        // With the terms already accepted, the tap leads to the sex choice without the terms
        // window in between.
        LocalData::SetIsAgreeTerms(true);
        TapTitle();
        return WaitShown<SexSelectWindow>();
    }
    static void ExpectChoosing(SexSelectWindow* w) {
        EXPECT_FALSE(w->objYesNoButtons->activeSelf());
        EXPECT_TRUE(w->objSexButtons->activeSelf());
        EXPECT_EQ(w->txtComment->text, w->TEXT_SELECT_SEX);
        EXPECT_TRUE(w->btnClose->interactable);
        EXPECT_FALSE(w->objCover->activeSelf());
        // Index 0 is the boy and 1 the girl, the same order as in the position and scale arrays.
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_TRUE(w->objCharas[i]->activeSelf()) << i;
            EXPECT_EQ(w->objCharas[i]->transform()->localPosition(), w->posSelect[i]) << i;
            EXPECT_FLOAT_EQ(w->objCharas[i]->transform()->localScale().x, w->scaleSelect[i]) << i;
        }
    }

    ScriptedInput script_;
    int keys_ = 0;
};

TEST_F(SignUpTest, ANewPlayerAgreesChoosesAndIsCreatedThenLoggedIn) {
    // Both flags start false so that finding them true after the creation request proves that the
    // flow set them.
    LocalData::SetIsAniOffMode(false);
    LocalData::SetIsAniOffMode_Puzzle(false);
    Boot();
    TapTitle();
    auto* terms = WaitShown<TitleAgreeTermsWindow>();
    ASSERT_NE(terms, nullptr);
    // One request with one command: the title_init sent by the tap itself.
    EXPECT_EQ(Batches(), (std::vector<std::vector<std::string>>{{"title_init"}}));
    Press(terms, "content/Agree");
    auto* sex = WaitShown<SexSelectWindow>();
    ASSERT_NE(sex, nullptr);
    EXPECT_TRUE(LocalData::IsAgreeTerms());
    ExpectChoosing(sex);

    // Choosing the girl: only she stays, at her confirming place and scale.
    Press(sex, "content/SexButtons/Girl");
    EXPECT_EQ(sex->select, SexType::girl);
    EXPECT_FALSE(sex->objCharas[0]->activeSelf());
    EXPECT_TRUE(sex->objCharas[1]->activeSelf());
    EXPECT_EQ(sex->objCharas[1]->transform()->localPosition(), sex->posConfirm[1]);
    EXPECT_FLOAT_EQ(sex->objCharas[1]->transform()->localScale().x, sex->scaleConfirm[1]);
    EXPECT_EQ(sex->txtComment->text, "女の子でよろしいですか");
    EXPECT_TRUE(sex->objYesNoButtons->activeSelf());
    EXPECT_FALSE(sex->objSexButtons->activeSelf());
    EXPECT_FALSE(sex->btnClose->interactable);
    EXPECT_TRUE(sex->objCover->activeSelf());
    // "no" goes back to both figures at their places.
    Press(sex, "content/YesNo/No");
    ExpectChoosing(sex);

    // The back key while confirming returns to choosing and keeps the window.
    Press(sex, "content/SexButtons/Boy");
    EXPECT_EQ(sex->txtComment->text, "男の子でよろしいですか");
    Key("Escape");
    ASSERT_EQ(UI()->GetWindow<SexSelectWindow>(), sex);
    ExpectChoosing(sex);

    // Yes twice (or yes then no) sends one creation.
    Press(sex, "content/SexButtons/Girl");
    // No frames run between these three presses, so the second Yes and the No arrive before the
    // first Yes can have been answered.
    Press(sex, "content/YesNo/Yes");
    Press(sex, "content/YesNo/Yes");
    Press(sex, "content/YesNo/No");
    EXPECT_TRUE(LocalData::IsAniOffMode() && LocalData::IsAniOffMode_Puzzle());
    ASSERT_TRUE(RunUntil(&InLoading));
    EXPECT_EQ(CountSent("user_init"), 1);
    auto log = server->RequestsTo("/v12/");
    ASSERT_GE(log.size(), 2u);
    // Entry 0 is the tap's title_init, so entry 1 is the creation, which carries both commands in
    // one request. Two plain strings in braces make a JSON array, while the nested pair on the
    // next line makes the object {"sex": 2}.
    EXPECT_EQ(log[1]["commands"], (nlohmann::json{"user_init", "title_init"}));
    // The girl is sent as 2 although her figure has index 1.
    EXPECT_EQ(log[1]["params"]["user_init"], (nlohmann::json{{"sex", 2}}));
    EXPECT_EQ(Batches().back().back(), "user_info");
    EXPECT_TRUE(CryptographicProtection::IsUserCreated());
    EXPECT_FALSE(CryptographicProtection::GetCryptId().empty());
    EXPECT_TRUE(DataManager::Instance()->isUseLogin);
    EXPECT_EQ(DataManager::Instance()->GetData<UserInfo>()->sex, 2);
}

TEST_F(SignUpTest, RefusingTheTermsKeepsThemUnacceptedAndTheNextTapAsksAgain) {
    Boot();
    for (const char* how : {"button", "back key"}) {
        SCOPED_TRACE(how);
        TapTitle();
        auto* terms = WaitShown<TitleAgreeTermsWindow>();
        ASSERT_NE(terms, nullptr);
        if (std::string(how) == "button") Press(terms, "content/Disagree");
        else Key("Escape");
        auto* notice = WaitShown<TextWindow>();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(UI()->GetWindow<TitleAgreeTermsWindow>(), nullptr);
        EXPECT_EQ(notice->title->text, "タイトルに戻る");
        EXPECT_EQ(notice->text->text, "利用規約に同意されてい ないため ご利用いただ けません");
        EXPECT_FALSE(LocalData::IsAgreeTerms());
        notice->OnClick_OK();
        // Waits until a single window is left, so the second pass starts from the bare title as
        // the first did.
        ASSERT_TRUE(RunUntil([] { return UI()->NowOpenWindows().size() == 1; }));
    }
    EXPECT_FALSE(Sent("user_init"));
}

TEST_F(SignUpTest, AStoredPlayerLogsStraightInAndTheMenuAsksTheServerFirst) {
    bool created = false;
    Connections().CreateNewUser(1, [&](std::shared_ptr<UserInit> u, bool isError) {
        // A failed ASSERT returns from the callback only; created then stays false and the wait
        // below fails the test.
        ASSERT_FALSE(isError);
        CryptographicProtection::CreateUser(u->user_id, u->crypted_user_id);
        created = true;
    });
    ASSERT_TRUE(RunUntil([&] { return created; }));
    // Reset before Boot, so a true value afterwards can only come from the title's start.
    LocalData::SetIsAniOffMode(false);
    Boot();
    EXPECT_TRUE(LocalData::IsAniOffMode()) << "every title turns the animations off for a stored player";

    Press(Main(), "content/Menu");
    auto* menu = WaitShown<TitleMenuWindow>();
    ASSERT_NE(menu, nullptr);
    // One title_init went out with the creation request and one with the menu; starting the title
    // sends none.
    EXPECT_EQ(CountSent("title_init"), 2);
    Press(menu, "content/CloseButton");
    ASSERT_TRUE(RunUntil([] { return !UI()->GetWindow<TitleMenuWindow>(); }));

    TapTitle();
    ASSERT_TRUE(RunUntil(&InLoading));
    const auto batches = Batches();
    // Batch 0 is the creation and batch 1 the menu's request, which is why the tap's commands
    // begin at index 2.
    ASSERT_GE(batches.size(), 5u);
    EXPECT_EQ(batches[2], (std::vector<std::string>{"title_init"}));  // the tap's
    EXPECT_EQ(batches[3], (std::vector<std::string>{"title_init"}));  // the fetch's own
    EXPECT_EQ(batches.back().back(), "user_info");
    // The one user_init is the setup's own; logging in creates no second user.
    EXPECT_EQ(CountSent("user_init"), 1);
    EXPECT_TRUE(DataManager::Instance()->isUseLogin);
}

TEST_F(SignUpTest, AFailedCreationLeavesTheConfirmationAnswerable) {
    Boot();
    SexSelectWindow* sex = ToSexWindow();
    ASSERT_NE(sex, nullptr);
    Press(sex, "content/SexButtons/Boy");
    // Queued before Yes is pressed, so that the creation request is the one that meets the error.
    server->Control({{"command", "user_init"}, {"retry", 2}, {"error_code", 30003}});
    Press(sex, "content/YesNo/Yes");
    ASSERT_TRUE(Settle());
    // Had the title been entered again, the sex pointer used below would no longer be the open
    // window.
    ASSERT_FALSE(WentToTitle());
    EXPECT_FALSE(CryptographicProtection::IsUserCreated());
    EXPECT_FALSE(UI()->isLoadingIconShown());
    // Still confirming, and answerable: no goes back to choosing, where the window closes.
    ASSERT_EQ(UI()->GetWindow<SexSelectWindow>(), sex);
    EXPECT_TRUE(sex->IsCanCloseByBackButton);
    EXPECT_TRUE(sex->objYesNoButtons->activeSelf());
    Press(sex, "content/YesNo/No");
    ExpectChoosing(sex);

    // Asked again, the creation goes through.
    Press(sex, "content/SexButtons/Boy");
    Press(sex, "content/YesNo/Yes");
    ASSERT_TRUE(RunUntil(&InLoading));
    // The refused request counts as sent too: one failure and one success make two.
    EXPECT_EQ(CountSent("user_init"), 2);
    EXPECT_TRUE(CryptographicProtection::IsUserCreated());
}

TEST_F(SignUpTest, AFailedFirstTitleInitOfTheFetchHidesTheLoadingIconAndTheNextTapWorks) {
    bool created = false;
    Connections().CreateNewUser(2, [&](std::shared_ptr<UserInit> u, bool) {
        CryptographicProtection::CreateUser(u->user_id, u->crypted_user_id);
        created = true;
    });
    ASSERT_TRUE(RunUntil([&] { return created; }));
    Boot();
    // The tap's title_init passes; the fetch's own fails without a way back to the title.
    server->Control({{"command", "title_init"}, {"delay", 0}});
    // The entry before this one adds no delay; it is there to be used up by the tap's title_init,
    // so this error falls on the next one.
    server->Control({{"command", "title_init"}, {"retry", 2}, {"error_code", 30003}});
    TapTitle();
    // The three are the creation's, the tap's and the fetch's own, so the wait ends once the
    // failing request has gone out.
    ASSERT_TRUE(RunUntil([] { return CountSent("title_init") >= 3; }));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(WentToTitle());
    EXPECT_FALSE(UI()->isLoadingIconShown());
    // The fetch stopped at its failed first step and asked for nothing further.
    EXPECT_FALSE(Sent("event_info_list"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Title");

    TapTitle();
    ASSERT_TRUE(RunUntil(&InLoading));
    EXPECT_TRUE(DataManager::Instance()->isUseLogin);
}

}  // namespace
