// The transfer account on the device, and the title's account-transfer windows on their
// templates, driven by taps and typing against the fake server, with one data folder per
// device (the old phone and the new one).
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/text/DateFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "game/data/net/CryptographicProtection.h"
#include "game/data/net/LocalData.h"
#include "game/data/requests/Connections.h"
#include "game/debug/InspectorField.h"
#include "game/framework/scenes/TitleSucceedDataWindow.h"
#include "game/framework/scenes/TitleTransferDataWindow.h"
#include "game/framework/scenes/TitleTransferMailChangeWindow.h"
#include "game/framework/scenes/TitleTransferMailCreateWindow.h"
#include "game/framework/scenes/TitleTransferMailInputWindow.h"
#include "game/framework/scenes/TitleTransferMailWindow.h"
#include "game/framework/scenes/TitleTransferSelectWindow.h"
#include "game/framework/scenes/TransferAccount.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/util/GlobalSettings.h"
#include "game/services/ToWebViewWindowPara.h"
#include "game/services/WebViewWindow.h"
#include "platform/credentials/CredentialStore.h"
#include "platform/sns/SocialSdk.h"
#include "tests/game/data/net/HttpTestSupport.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Gives the file's raw bytes as one string, so that tests can look for a password in what is
// really on disk. A file that cannot be opened reads as empty.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// --- the transfer account on the device ----------------------------------------------

class TransferAccountTest : public HeadlessTest {};

TEST_F(TransferAccountTest, PasswordLeftInThePlainStoreMovesToTheProtectedStorage) {
    engine::Prefs::SetString("Transfar_Pass", "abc123xyz");
    // This first read does the moving: it finds the old plain entry, stores it under the same name
    // in the protected storage and removes the plain one. The checks that follow look at each half
    // of that step.
    EXPECT_EQ(TransferAccount::Password(), "abc123xyz");
    EXPECT_FALSE(engine::Prefs::HasKey("Transfar_Pass"));
    EXPECT_EQ(platform::CredentialStore::Read("Transfar_Pass").value_or(""), "abc123xyz");
    // Looks in the file itself, because a key that is gone from memory says nothing about what was
    // written earlier.
    EXPECT_EQ(FileText(engine::Prefs::path()).find("abc123xyz"), std::string::npos);
    EXPECT_EQ(TransferAccount::Password(), "abc123xyz");  // later reads from the protected storage
}

TEST_F(TransferAccountTest, StoredPasswordNeverReachesThePlainStore) {
    TransferAccount::SetMail("a@example.com");
    ASSERT_TRUE(TransferAccount::SetPassword("secret99"));
    EXPECT_EQ(TransferAccount::Mail(), "a@example.com");
    EXPECT_EQ(TransferAccount::Password(), "secret99");
    EXPECT_FALSE(engine::Prefs::HasKey("Transfar_Pass"));
    // Saved first, so that the file holds all current preferences when it is searched. The
    // protected store's own file is searched too, since it must not hold the password in readable
    // form either.
    engine::Prefs::Save();
    EXPECT_EQ(FileText(engine::Prefs::path()).find("secret99"), std::string::npos);
    EXPECT_EQ(FileText(platform::CredentialStore::storePath()).find("secret99"), std::string::npos);

    // An empty password removes the entry instead of storing an empty one, so Has is false
    // afterwards and Password falls back to an empty string.
    ASSERT_TRUE(TransferAccount::SetPassword(""));
    EXPECT_EQ(TransferAccount::Password(), "");
    EXPECT_FALSE(platform::CredentialStore::Has("Transfar_Pass"));
}

TEST_F(TransferAccountTest, WipeRemovesEveryPreferenceAndTheProtectedPassword) {
    engine::Prefs::SetString("uuid", "device-1");
    engine::Prefs::SetFloat("BGM", 0.2f);
    TransferAccount::SetMail("a@example.com");
    ASSERT_TRUE(TransferAccount::SetPassword("secret99"));
    // The wipe goes beyond the account: the device id and the music volume belong to other code
    // and disappear too. The password lives in a second store, so clearing the preferences alone
    // would leave it behind.
    TransferAccount::WipeAllPreferences();
    EXPECT_FALSE(engine::Prefs::HasKey("uuid"));
    EXPECT_FALSE(engine::Prefs::HasKey("BGM"));
    EXPECT_EQ(TransferAccount::Mail(), "");
    EXPECT_EQ(TransferAccount::Password(), "");
}

// --- the windows ---------------------------------------------------------------------

class TransferWindowsTest : public ServerTest {
protected:
    void TearDown() override {
        // Values points to a component of the running engine, so it is let go before the base
        // class ends the test.
        InspectorField::Values.Reset();
        ServerTest::TearDown();
    }

    // Runs the engine on this device's data folder, with the title's window manager.
    void UseDevice(const std::string& name) {
        // The data folder is the device. Another name gives another phone, and the same name again
        // restarts the same phone with what it had stored, which the social tests use for a login
        // that outlasts the run. The fake server goes on across the switch, so an account made on
        // one phone can be taken over on the next.
        engine::Engine::Shutdown();
        engine::EngineConfig c;
        c.headless = true;
        // A frame is a quarter of a second here, so a tap, which takes two frames, costs half a
        // second of game time.
        c.fixedDt = 0.25f;
        c.dataDir = tempDir() + "/" + name;
        c.cacheDir = tempDir() + "/cache-" + name;
        std::string error;
        ASSERT_TRUE(engine::Engine::Init(c, &error)) << error;
        // The server type has to be one that sends requests: with Local the windows and the social
        // link would have nothing to talk to. It is set again after each engine start.
        DataManager::Instance()->ServerType = ServerType::DebugServer;
        HTTP::Instance();
        // Request prompts are recorded and answered at once instead of being opened as windows. A
        // prompt with just OK is answered true, and a yes/no prompt gets answerYesNo. The list is
        // not cleared here, so it spans all devices of one test.
        RequestPrompts::SetOpener([this](const RequestPrompt& p, BoolParameterDel onClosed) {
            prompts.push_back({p, onClosed});
            RequestPrompts::Opened o;
            o.result = RequestPrompts::OpenResult::Opened;
            onClosed(!p.yesNo || answerYesNo);
            return o;
        });
        // The title scene's event system and window manager, nothing of its flow.
        auto title = engine::Resources::Load<engine::Prefab>("Scenes/Title");
        ASSERT_TRUE(title);
        // The scene is copied before it is cut down, so the loaded prefab stays whole for the next
        // UseDevice.
        engine::Json scene = title->root;
        engine::Json kept = engine::Json::array();
        for (const auto& child : scene["children"]) {
            const std::string n = child.value("name", "");
            // Everything but these two children is dropped. With the title's own flow left in, it
            // would open windows and react to taps meant for the window under test. The kept
            // children go into a separate array, so the list is not changed while it is walked.
            if (n == "EventSystem" || n == "UIManager") kept.push_back(child);
        }
        scene["children"] = kept;
        engine::Instantiate(*engine::Prefab::FromJson(scene, "Scenes/Title"));
        // Found again on each start, because the previous manager went down with the previous
        // engine. Init is called by hand before the first window is opened.
        ui = engine::FindObjectOfType<BaseUIManager>();
        ASSERT_TRUE(ui);
        ui->Init();
        Frames(2);
    }
    // A user on this device, as the sign-up leaves it.
    void SignUp() {
        bool done = false;
        // The callback writes to the local flag, so the wait below has to finish before this
        // function returns. It stores the user's keys on the device and notes both ids in the
        // fixture, where they survive a switch to another phone and can be compared there.
        Connections().CreateNewUser(1, [&](std::shared_ptr<UserInit> u, bool e) {
            ASSERT_FALSE(e);
            CryptographicProtection::CreateUser(u->user_id, u->crypted_user_id);
            userId = u->user_id;
            cryptId = u->crypted_user_id;
            done = true;
        });
        ASSERT_TRUE(RunUntil([&] { return done; }));
        ASSERT_TRUE(Settle());
    }

    // Waits until a window of type T can really be used: open, not animating, its data loaded and
    // player input allowed, since a tap before that would be lost. Returns nullptr if the window
    // is missing, still moving or still waiting for data when the time is up.
    template <class T>
    T* WaitShown(double seconds = 10) {
        T* w = nullptr;
        RunUntil(
            [&] {
                w = ui->GetWindow<T>();
                return w && w->IsOpen() && !w->isInAni() && !w->IsWaitingData() && !ui->IsForbidAllPlayerUIInput();
            },
            seconds);
        return w && w->IsOpen() && !w->isInAni() && !w->IsWaitingData() ? w : nullptr;
    }
    // Waits for the window to be gone from the manager. A closing window counts as present, so the
    // next step does not start under it.
    template <class T>
    bool WaitGone() {
        return RunUntil([&] { return ui->GetWindow<T>() == nullptr; });
    }
    // The newest open TextWindow, once it is shown.
    TextWindow* WaitDialog() {
        TextWindow* w = nullptr;
        RunUntil([&] {
            // Reset on each poll, so a dialog that closed in the meantime is not returned. The
            // loop keeps the last match, which matters when an old dialog is still closing while
            // the next one opens.
            w = nullptr;
            for (WindowBase* o : ui->NowOpenWindows())
                if (auto* t = dynamic_cast<TextWindow*>(o)) w = t;
            return w && !w->isInAni() && !ui->IsForbidAllPlayerUIInput();
        });
        return w;
    }

    // A tap on the middle of a UI object, as the player's finger would land.
    void Tap(engine::GameObject* go) {
        ASSERT_TRUE(go);
        auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
        ASSERT_TRUE(rt);
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        engine::Canvas* canvas = go->GetComponentInParent<engine::Canvas>();
        ASSERT_TRUE(canvas);
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre: (100, 200) and
        // (300, 260) give (200, 230). The root canvas then turns that world point into the screen
        // position the input expects.
        engine::Vector2 at = canvas->rootCanvas()->WorldToScreen((c[0] + c[2]) * 0.5f);
        engine::Input::InjectMousePosition(at);
        // Press and release go into separate frames, so that the event system sees both changes.
        // The tap goes through real hit testing, which means a covered or disabled button does not
        // react, as for a player.
        engine::Input::InjectMouseButton(0, true);
        Frames(1);
        engine::Input::InjectMouseButton(0, false);
        Frames(1);
    }
    void Tap(WindowBase* w, const std::string& path) {
        ASSERT_TRUE(w);
        engine::Transform* t = w->transform()->Find(path);
        ASSERT_TRUE(t) << path;
        Tap(t->gameObject());
    }
    // Focuses the field, clears it and types the text.
    void Type(const engine::Ref<engine::InputField>& field, const std::string& text) {
        ASSERT_TRUE(field);
        // The text goes to whichever field has the focus, so the focus is checked before anything
        // is injected.
        Tap(field->gameObject());
        ASSERT_TRUE(field->isFocused());
        // Cleared first, so a second call on the same field replaces the old text instead of
        // adding to it. The final comparison also catches characters the field refused.
        field->SetText("");
        engine::ui::TextInput::Inject(text);
        Frames(1);
        EXPECT_EQ(field->text(), text);
    }
    // A missing label gives a text of its own, so it cannot pass for a caution that is expected to
    // be empty.
    static std::string Label(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }

    // The transfer menu opened from the title, then the select window behind "move".
    TitleTransferSelectWindow* OpenSelect() {
        // Needs a signed-up user, because the move button is disabled without one. The early
        // return stands in for an assertion, which a function with a return value cannot use.
        ui->Open<TitleTransferDataWindow>();
        auto* menu = WaitShown<TitleTransferDataWindow>();
        EXPECT_TRUE(menu);
        if (!menu) return nullptr;
        Tap(menu, "content/MoveData");
        return WaitShown<TitleTransferSelectWindow>();
    }
    void LogRequestsAndRecordThem() {
        // The object belongs to the running engine, so this has to be called again after each
        // UseDevice. Both switches are turned on, so requests reach the log as well as the record
        // lists.
        auto* debugObject = engine::GameObject::Create("Debug");
        debug = debugObject->AddComponent<InspectorField>();
        InspectorField::Values = debug;
        debug->IsLogHTTPRequest = true;
        debug->IsRecordingAllAPI = true;
    }
    std::string EverythingLogged(const engine::LogCapture& capture) const {
        // Joins the captured log with the four record lists, so one search covers each place where
        // a request or an answer may have been written.
        std::string all = capture.Text();
        if (debug) {
            for (const auto& r : debug->HTTPPacketRecords) all += r;
            for (const auto& r : debug->response_jsons) all += r;
            for (const auto& r : debug->ApiPackageRecords) all += r;
            for (const auto& r : debug->ApiResponseRecords) all += r;
        }
        return all;
    }
    int CountSentOf(const std::string& command) { return CountSent(command); }

    // This and the debug pointer belong to the current engine run. Window pointers obtained before
    // a UseDevice are dead after it and have to be looked up again.
    BaseUIManager* ui = nullptr;
    InspectorField* debug = nullptr;
    std::string userId, cryptId;
};

TEST_F(TransferWindowsTest, RegisterChangeAndTakeOverOnAnotherDevice) {
    // Created before the first device, so the one capture covers the log lines of both phones.
    engine::LogCapture capture;
    // --- the old phone: register the account, see it masked, change address and password
    UseDevice("old");
    LogRequestsAndRecordThem();
    SignUp();
    auto* select = OpenSelect();
    ASSERT_TRUE(select);
    EXPECT_EQ(Label(select->txtButtionMail), "メールアドレスの登録");
    EXPECT_EQ(Label(select->txtButtonFacebook), "Facebook連携");
    Tap(select, "content/Mail");
    auto* create = WaitShown<TitleTransferMailCreateWindow>();
    ASSERT_TRUE(create);
    EXPECT_TRUE(ui->GetWindow<TitleTransferSelectWindow>()) << "the select window stays beneath";
    Type(create->fieldMail, "old@example.com");
    Type(create->fieldPasswd, "abc123");
    Type(create->fieldPasswdConfirm, "abc123");
    Tap(create, "content/OK");
    auto* account = WaitShown<TitleTransferMailWindow>();
    ASSERT_TRUE(account);
    EXPECT_FALSE(ui->GetWindow<TitleTransferMailCreateWindow>());
    EXPECT_EQ(Label(account->txtMail), "old@example.com");
    // The mask has eight characters for a password of six, so it does not follow the real length.
    // It has to look the same after the change further down.
    EXPECT_EQ(Label(account->txtPasswd), "********");
    EXPECT_EQ(TransferAccount::Mail(), "old@example.com");
    EXPECT_EQ(TransferAccount::Password(), "abc123");
    EXPECT_FALSE(engine::Prefs::HasKey("Transfar_Pass"));

    Tap(account, "content/ChangeMail");
    auto* change = WaitShown<TitleTransferMailChangeWindow>();
    ASSERT_TRUE(change);
    // One window serves both changes: the first group holds the mail fields, the second the
    // password fields, and the parameter decides which group is active.
    EXPECT_TRUE(change->listInputFields[0]->activeSelf());
    EXPECT_FALSE(change->listInputFields[1]->activeSelf());
    EXPECT_EQ(Label(change->txtChange), "メールアドレスを変更します");
    Type(change->fieldMailOld, "old@example.com");
    Type(change->fieldMailNew, "moved@example.com");
    Tap(change, "content/OK");
    ASSERT_TRUE(WaitGone<TitleTransferMailChangeWindow>());
    // Looked up again after the change window has gone. WaitShown also waits for the window's
    // data, so the label is read after the refresh and not with the old address still in it.
    account = WaitShown<TitleTransferMailWindow>();
    ASSERT_TRUE(account);
    EXPECT_EQ(Label(account->txtMail), "moved@example.com");
    EXPECT_EQ(TransferAccount::Mail(), "moved@example.com");

    Tap(account, "content/ChangePasswd");
    change = WaitShown<TitleTransferMailChangeWindow>();
    ASSERT_TRUE(change);
    EXPECT_FALSE(change->listInputFields[0]->activeSelf());
    EXPECT_TRUE(change->listInputFields[1]->activeSelf());
    EXPECT_EQ(Label(change->txtChange), "パスワードを変更します");
    Type(change->fieldPasswdOld, "abc123");
    Type(change->fieldPasswdNew, "xyz789");
    Type(change->fieldPasswdConfirm, "xyz789");
    Tap(change, "content/OK");
    ASSERT_TRUE(WaitGone<TitleTransferMailChangeWindow>());
    account = WaitShown<TitleTransferMailWindow>();
    ASSERT_TRUE(account);
    EXPECT_EQ(Label(account->txtPasswd), "********");
    EXPECT_EQ(TransferAccount::Password(), "xyz789");
    // Read while the old phone is still running, because afterwards the call answers for the new
    // one.
    const std::string oldUuid = CryptographicProtection::GetUUId();

    // --- the new phone: its own settings, no user; take the account over by mail
    UseDevice("new");
    LogRequestsAndRecordThem();
    const std::string newUuid = CryptographicProtection::GetUUId();
    // These three settings are markers. They have to survive the refused take-over and be gone
    // after the successful one.
    engine::Prefs::SetFloat("BGM", 0.2f);
    LocalData::SetIsAgreeTerms(true);
    engine::Prefs::SetString("bundle_version", "1.2.3");
    ui->Open<TitleTransferDataWindow>();
    auto* menu = WaitShown<TitleTransferDataWindow>();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->objCover->activeSelf()) << "no user: only the take-over";
    EXPECT_FALSE(menu->btnMoveData->interactable);
    // The tap lands on the disabled button. Two frames later no select window may have come up.
    Tap(menu, "content/MoveData");
    Frames(2);
    EXPECT_FALSE(ui->GetWindow<TitleTransferSelectWindow>());
    Tap(menu, "content/SucceedData");
    auto* succeed = WaitShown<TitleSucceedDataWindow>();
    ASSERT_TRUE(succeed);
    Tap(succeed, "content/Mail");
    auto* input = WaitShown<TitleTransferMailInputWindow>();
    ASSERT_TRUE(input);

    Type(input->fieldMail, "moved@example.com");
    Type(input->fieldPasswd, "abc123");  // the password before the change
    Tap(input, "content/Yes");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ui->GetWindow<TitleTransferMailInputWindow>()) << "a refused take-over leaves the window";
    // The refusal arrives as a request prompt, which the opener set in UseDevice records, so it is
    // looked for in the list and not among the windows.
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].prompt.title, "通信エラー");
    EXPECT_FALSE(LocalData::IsUserCreated());
    // The default passed here differs from the stored value: a wiped key would read 0.75 and fail,
    // while the kept one reads 0.2.
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("BGM", 0.75f), 0.2f) << "nothing is wiped before the answer";

    // The address is still in its field from the first try, so just the password is typed again.
    Type(input->fieldPasswd, "xyz789");
    Tap(input, "content/Yes");
    TextWindow* done = WaitDialog();
    ASSERT_TRUE(done);
    EXPECT_EQ(Label(done->title), "データ引き継ぎ完了");
    EXPECT_EQ(Label(done->text), "引き継ぎが完了しました 引き続き ルモラ を お楽しみください");
    EXPECT_FALSE(ui->GetWindow<TitleTransferMailInputWindow>());
    // The device identity stays, the user keys hold the account, the rest is at its defaults.
    EXPECT_EQ(CryptographicProtection::GetUUId(), newUuid);
    EXPECT_TRUE(LocalData::IsUserCreated());
    EXPECT_EQ(CryptographicProtection::GetCryptId(), cryptId);
    // The account is there while the other settings are gone, so it has to be stored after the
    // wipe. In the other order, the wipe would take the new mail and password with it.
    EXPECT_EQ(TransferAccount::Mail(), "moved@example.com");
    EXPECT_EQ(TransferAccount::Password(), "xyz789");
    EXPECT_FALSE(engine::Prefs::HasKey("BGM"));
    EXPECT_FALSE(engine::Prefs::HasKey("bundle_version"));
    EXPECT_FALSE(LocalData::IsAgreeTerms());

    done->OnClick_OK();
    TextWindow* caution = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        caution = WaitDialog();
        // The first dialog can still be listed while it closes, so the wait goes on until a
        // different one is found.
        return caution && caution != done && caution->IsOpen();
    }));
    EXPECT_EQ(Label(caution->title), "注意");
    EXPECT_EQ(Label(caution->text), "メールの設定は 引き続きご利用できます Twitter Facebookは 再設定をお願いします");
    EXPECT_TRUE(caution->Buttons[0]->activeSelf());
    Tap(caution, "content/Yes");
    EXPECT_TRUE(WaitShown<TitleTransferSelectWindow>()) << "yes sets the social link again";

    // The server gives the account to the new phone only.
    bool got = false, gotError = false;
    Connections().GetUserInfo([&](std::shared_ptr<UserInfo> u, bool e) {
        // The request goes out with the new phone's keys, and the answer has to carry the user
        // number noted at the old phone's sign-up. It is turned into text because the fixture
        // keeps it as a string.
        got = u && std::to_string(u->user_id) == userId;
        gotError = e;
    }, false);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(got);
    EXPECT_FALSE(gotError);

    // No password in any log line or debug record of either phone.
    const std::string all = EverythingLogged(capture);
    // Shows that requests were really logged. Without this line, an empty log would pass the
    // password search below.
    EXPECT_TRUE(capture.Contains("transfer_do"));
    for (const char* secret : {"abc123", "xyz789"}) EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    EXPECT_NE(oldUuid, newUuid);
}

TEST_F(TransferWindowsTest, TheChecksStopBadInputBeforeAnythingIsSent) {
    UseDevice("old");
    SignUp();
    ui->Open<TitleTransferMailCreateWindow>();
    auto* create = WaitShown<TitleTransferMailCreateWindow>();
    ASSERT_TRUE(create);
    struct Row {
        const char* mail;
        const char* passwd;
        const char* confirm;
        const char* mailCaution;
        const char* passwdCaution;
        const char* confirmCaution;
    };
    const char* miss = "パスワードは6 12文字で設定してください";
    const char* differs = "1回目の入力内容と一致しません";
    // Length and confirmation are checked separately. In the third row abc123 has a valid length
    // and just the confirmation differs; in the fourth both are empty and therefore equal, so no
    // caution appears under the confirmation.
    const std::vector<Row> rows = {
        {"a@example.com", "abc12", "abc12", "", miss, ""},                    // 5
        {"a@example.com", "abc123def4567", "abc123def4567", "", miss, ""},    // 13
        {"a@example.com", "abc123", "abc124", "", "", differs},               // only the confirmation
        {"", "", "", "メールアドレスを入力してください", "パスワードを入力してください", ""},
        {"a@example.com", "ａｂｃ１２", "ａｂｃ１２", "", miss, ""},             // characters, not bytes
    };
    // The same window is used for all rows, so each press also has to clear the cautions of the
    // row before. The third row, for example, expects no length caution right after two rows that
    // had one.
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.mail) + " / " + r.passwd + " / " + r.confirm);
        Type(create->fieldMail, r.mail);
        Type(create->fieldPasswd, r.passwd);
        Type(create->fieldPasswdConfirm, r.confirm);
        Tap(create, "content/OK");
        EXPECT_EQ(Label(create->txtCautionMail), r.mailCaution);
        EXPECT_EQ(Label(create->txtCautionPasswd), r.passwdCaution);
        EXPECT_EQ(Label(create->txtCautionPasswdConfirm), r.confirmCaution);
    }
    ASSERT_TRUE(Settle());
    // Counted after everything has settled, so a request that was merely waiting to go out would
    // be seen.
    EXPECT_EQ(CountSentOf("transfer_account_create"), 0);

    // 6 and 12 characters pass here; the server still refuses a password without a digit,
    // and the window says what it wants.
    for (const char* passwd : {"abcdef", "abcdefghijkl"}) {
        // These passwords have 6 and 12 characters, the two ends of the allowed range, so they
        // pass the window's check and fail at the server because they hold no digit. That makes
        // one request each, two in all.
        SCOPED_TRACE(passwd);
        Type(create->fieldPasswd, passwd);
        Type(create->fieldPasswdConfirm, passwd);
        Tap(create, "content/OK");
        EXPECT_EQ(Label(create->txtCautionPasswd), "");
        TextWindow* fail = WaitDialog();
        ASSERT_TRUE(fail);
        EXPECT_EQ(Label(fail->title), "引継コード登録エラー");
        EXPECT_EQ(Label(fail->text), "パスワードは英字と数字いずれも含めて6 12文字で入力してください");
        fail->OnClick_OK();
        ASSERT_TRUE(RunUntil([&] { return !ui->GetWindow<TextWindow>(); }));
        EXPECT_TRUE(ui->GetWindow<TitleTransferMailCreateWindow>());
    }
    EXPECT_EQ(CountSentOf("transfer_account_create"), 2);
    // The refused password is not kept, so storing has to wait for the server's acceptance.
    EXPECT_EQ(TransferAccount::Password(), "");

    // The change window, on a registered account.
    ASSERT_TRUE(TransferAccount::SetPassword("abc123"));
    TransferAccount::SetMail("a@example.com");
    auto para = [](ToTransferMailChangeWindowPara::TypeChangeTransfer t) {
        return std::make_shared<ToTransferMailChangeWindowPara>(t, "a@example.com", "abc123");
    };
    create->OnClick_Close();
    ASSERT_TRUE(WaitGone<TitleTransferMailCreateWindow>());
    ui->Open<TitleTransferMailChangeWindow>(para(ToTransferMailChangeWindowPara::TypeChangeTransfer::Mail));
    auto* change = WaitShown<TitleTransferMailChangeWindow>();
    ASSERT_TRUE(change);
    // Both fields are wrong at once: the old address is not the registered one, and the new one is
    // the address already in use. Both cautions have to appear together, so the check does not
    // stop at the first mistake.
    Type(change->fieldMailOld, "b@example.com");
    Type(change->fieldMailNew, "a@example.com");
    Tap(change, "content/OK");
    EXPECT_EQ(Label(change->txtCautionMailOld), "登録済のメールアドレスと一致しません");
    EXPECT_EQ(Label(change->txtCautionMailNew), "新しいメールアドレスを入力してください");
    change->OnClick_Close();
    ASSERT_TRUE(WaitGone<TitleTransferMailChangeWindow>());

    ui->Open<TitleTransferMailChangeWindow>(para(ToTransferMailChangeWindowPara::TypeChangeTransfer::Passwd));
    change = WaitShown<TitleTransferMailChangeWindow>();
    ASSERT_TRUE(change);
    // Here all three fields fail together, including the new password, which equals the registered
    // one.
    Type(change->fieldPasswdOld, "abc124");
    Type(change->fieldPasswdNew, "abc123");
    Type(change->fieldPasswdConfirm, "");
    Tap(change, "content/OK");
    EXPECT_EQ(Label(change->txtCautionPasswdOld), "登録済のパスワードと一致しません");
    EXPECT_EQ(Label(change->txtCautionPasswdNew), "新しいパスワードを入力してください");
    EXPECT_EQ(Label(change->txtCautionPasswdConfirm), differs) << "an empty confirmation is a mismatch";
    ASSERT_TRUE(Settle());
    // Counts are not negative, so a sum of zero means that neither request was sent.
    EXPECT_EQ(CountSentOf("transfer_account_edit") + CountSentOf("transfer_passwd_edit"), 0);
}

TEST_F(TransferWindowsTest, TheMailRouteStaysReachableWhenTheSocialNetworkDoesNotStart) {
    for (auto outcome : {platform::SocialSdk::Outcome::Fail, platform::SocialSdk::Outcome::Never}) {
        SCOPED_TRACE(outcome == platform::SocialSdk::Outcome::Fail ? "fails" : "never answers");
        // Each outcome gets its own phone, so the second round signs up on clean data and not on
        // the first round's user.
        UseDevice(outcome == platform::SocialSdk::Outcome::Fail ? "a" : "b");
        SignUp();
        platform::SocialSdk::Script s;
        s.init = outcome;
        // Set after the device has started and before the select window opens, because opening
        // that window starts the network.
        platform::SocialSdk::SetScript(s);
        auto* select = OpenSelect();
        // In the second round the network gives no answer at all and the window must still become
        // usable. If it waited for the start, this would be null.
        ASSERT_TRUE(select);
        EXPECT_FALSE(platform::SocialSdk::IsInitialized());
        EXPECT_EQ(Label(select->txtButtonFacebook), "Facebook連携");
        Tap(select, "content/Mail");
        EXPECT_TRUE(WaitShown<TitleTransferMailCreateWindow>());
        // A link without a started network fails with the notice, and nothing is sent.
        ui->Close<TitleTransferMailCreateWindow>();
        ASSERT_TRUE(WaitGone<TitleTransferMailCreateWindow>());
        Tap(select, "content/Facebook");
        TextWindow* failed = WaitDialog();
        ASSERT_TRUE(failed);
        EXPECT_EQ(Label(failed->title), "連携失敗");
        EXPECT_EQ(CountSentOf("sns_register"), 0);
    }
}

TEST_F(TransferWindowsTest, LinkAndUnlinkTheSocialNetworkThenTakeOverWithIt) {
    engine::LogCapture capture;
    UseDevice("old");
    LogRequestsAndRecordThem();
    SignUp();
    auto* select = OpenSelect();
    ASSERT_TRUE(select);

    platform::SocialSdk::Script cancel = platform::SocialSdk::CurrentScript();
    // Just the login result is changed in a copy of the current script. A cancelled login gets the
    // same notice as a failed one.
    cancel.login = platform::SocialSdk::Outcome::Cancel;
    platform::SocialSdk::SetScript(cancel);
    Tap(select, "content/Facebook");
    TextWindow* note = WaitDialog();
    ASSERT_TRUE(note);
    EXPECT_EQ(Label(note->title), "連携失敗");
    EXPECT_EQ(Label(note->text), "連携に失敗しました");
    note->OnClick_OK();
    ASSERT_TRUE(RunUntil([&] { return !ui->GetWindow<TextWindow>(); }));

    platform::SocialSdk::Script ok = cancel;
    ok.login = platform::SocialSdk::Outcome::Succeed;
    platform::SocialSdk::SetScript(ok);
    Tap(select, "content/Facebook");
    note = WaitDialog();
    ASSERT_TRUE(note);
    EXPECT_EQ(Label(note->title), "連携成功");
    EXPECT_EQ(Label(note->text), "Facebookと連携しました");
    // The same button links and unlinks, and its label tells which comes next. The third tap on it
    // therefore removes the link, and the network login ends with it.
    EXPECT_EQ(Label(select->txtButtonFacebook), "Facebook連携解除");
    EXPECT_EQ(platform::SocialSdk::lastPermissions(),
              (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    note->OnClick_OK();
    ASSERT_TRUE(RunUntil([&] { return !ui->GetWindow<TextWindow>(); }));

    Tap(select, "content/Facebook");
    note = WaitDialog();
    ASSERT_TRUE(note);
    EXPECT_EQ(Label(note->title), "連携解除");
    EXPECT_EQ(Label(note->text), "Facebookとの連携を解除しました");
    EXPECT_EQ(Label(select->txtButtonFacebook), "Facebook連携");
    EXPECT_FALSE(platform::SocialSdk::IsLoggedIn());
    note->OnClick_OK();
    ASSERT_TRUE(RunUntil([&] { return !ui->GetWindow<TextWindow>(); }));

    // Link again, then reopen: the start re-registers the refreshed token first.
    Tap(select, "content/Facebook");
    ASSERT_TRUE(WaitDialog());
    ui->CloseAll<TextWindow>();
    ui->Close<TitleTransferSelectWindow>();
    ASSERT_TRUE(WaitGone<TitleTransferSelectWindow>());
    // Earlier links have been counted too, so the number is noted now and one more is expected
    // after the reopening.
    const int registered = CountSentOf("sns_register");
    ui->Open<TitleTransferSelectWindow>();
    select = WaitShown<TitleTransferSelectWindow>();
    ASSERT_TRUE(select);
    // Holds as soon as the window is shown, because WaitShown waits for its data: the registration
    // has to be finished before the window can be used.
    EXPECT_EQ(CountSentOf("sns_register"), registered + 1);
    EXPECT_EQ(Label(select->txtButtonFacebook), "Facebook連携解除");

    // The new phone logs in to the same network user and takes the account over.
    UseDevice("new");
    LogRequestsAndRecordThem();
    // The script is set again for the new phone with the same network user, which is how the
    // server finds the account made on the old one.
    platform::SocialSdk::SetScript(ok);
    ui->Open<TitleSucceedDataWindow>();
    auto* succeed = WaitShown<TitleSucceedDataWindow>();
    ASSERT_TRUE(succeed);
    Tap(succeed, "content/Twitter");
    Frames(2);
    EXPECT_FALSE(ui->GetWindow<TextWindow>()) << "Twitter has no flow";
    Tap(succeed, "content/Facebook");
    TextWindow* done = WaitDialog();
    ASSERT_TRUE(done);
    EXPECT_EQ(Label(done->title), "データ引き継ぎ完了");
    EXPECT_EQ(CryptographicProtection::GetCryptId(), cryptId);
    done->OnClick_OK();
    TextWindow* caution = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        caution = WaitDialog();
        return caution && caution != done;
    }));
    // The text depends on the route: after a take-over by Facebook the mail has to be set up
    // again, after one by mail it is the social links.
    EXPECT_EQ(Label(caution->text), "Facebookの設定は 引き続きご利用できます Twitter メールは 再設定をお願いします");
    caution->OnClick_Close();
    ASSERT_TRUE(RunUntil([&] { return !ui->GetWindow<TextWindow>(); }));
    EXPECT_FALSE(ui->GetWindow<TitleTransferSelectWindow>()) << "no keeps the select window closed";

    succeed->OnClick_Close();
    ASSERT_TRUE(WaitGone<TitleSucceedDataWindow>());
    EXPECT_TRUE(LocalData::IsAniOffMode());
    EXPECT_TRUE(LocalData::IsAniOffMode_Puzzle());

    const std::string all = EverythingLogged(capture);
    EXPECT_TRUE(capture.Contains("sns_register"));
    // The access token is treated like a password and must not show up in the log or the records.
    // The line above proves that the registrations were logged at all.
    EXPECT_EQ(all.find(platform::SocialSdk::TokenFor(ok.userId)), std::string::npos);
}

TEST_F(TransferWindowsTest, TheContactButtonWorksBeforeTheDataFetch) {
    UseDevice("old");
    ui->Open<TitleTransferMailWindow>(std::make_shared<ToTransferMailWindowPara>("a@example.com", "abc123"));
    auto* account = WaitShown<TitleTransferMailWindow>();
    ASSERT_TRUE(account);
    // Pins the starting point: no sign-up has run, so no user data is loaded and the contact page
    // cannot depend on it.
    ASSERT_FALSE(DataManager::Instance()->IsDataExist<UserInfo>());
    Tap(account, "content/Contact");
    auto* web = WaitShown<WebViewWindow>();
    ASSERT_TRUE(web);
    auto para = std::dynamic_pointer_cast<ToWebViewWindowPara>(web->Parameter());
    ASSERT_TRUE(para);
    EXPECT_EQ(para->Title, "問い合わせ");
    EXPECT_EQ(para->Url, GlobalSettings::SUPPORT_DESK());
}

// --- the social-network link ---------------------------------------------------------

class SNSConnectTest : public TransferWindowsTest {
protected:
    // Gives the current script to start from, so a test changes one or two fields and leaves the
    // others as they are.
    static platform::SocialSdk::Script Script() { return platform::SocialSdk::CurrentScript(); }
    // The two flags are written by callbacks in later frames, so they have to outlive the start.
    // The second one is optional and tells an ended but failed start from one that is still
    // running.
    static void Start(const std::shared_ptr<SNSConnect>& c, bool* ready, bool* notReady = nullptr) {
        c->Init([ready] { *ready = true; }, [notReady] {
            if (notReady) *notReady = true;
        });
    }
};

TEST_F(SNSConnectTest, AKeptLoginIsRefreshedAndRegisteredBeforeTheStartEnds) {
    UseDevice("old");
    SignUp();
    platform::SocialSdk::SetLoggedIn("100000000000123");
    UseDevice("old");  // the login outlasts the run
    bool ready = false;
    auto c = SNSConnect::Create();
    Start(c, &ready);
    // The start has to finish the refresh and the registration first, so the callback cannot have
    // run straight from Init.
    EXPECT_FALSE(ready);
    ASSERT_TRUE(RunUntil([&] { return ready; }));
    EXPECT_TRUE(c->IsFacebookConnect());
    EXPECT_EQ(platform::SocialSdk::activateCount(), 1);
    ASSERT_EQ(CountSentOf("sns_register"), 1);
    // The last batch sent to the server carries the registration, so its parameters can be
    // compared with the login set above. The expiry has to parse in exactly the format given, not
    // just be present.
    auto sent = server->RequestsTo("/v12/").back()["params"]["sns_register"];
    EXPECT_EQ(sent["type"], 1);
    EXPECT_EQ(sent["person_id"], "100000000000123");
    EXPECT_TRUE(engine::text::ParseDateTimeExact(sent["expire"].get<std::string>(), "yyyy-MM-dd HH:mm:ss"));

    // Started already: the token is registered again, then the callback.
    ready = false;
    Start(SNSConnect::Create(), &ready);
    ASSERT_TRUE(RunUntil([&] { return ready; }));
    // Counts run on through the test: 1 after the kept login, 2 after this second start.
    EXPECT_EQ(CountSentOf("sns_register"), 2);

    // A token the server refuses ends the start without the callback, but not silently.
    auto s = Script();
    // The local login is still there, but its token is one the server refuses. The start then has
    // to report through the second callback; otherwise a window waiting for it would hang.
    s.accessToken = "forged";
    platform::SocialSdk::SetScript(s);
    ready = false;
    bool notReady = false;
    Start(SNSConnect::Create(), &ready, &notReady);
    ASSERT_TRUE(RunUntil([&] { return notReady; }));
    EXPECT_FALSE(ready);

    // Without a server there is nothing to register; the start ends all the same.
    DataManager::Instance()->ServerType = ServerType::Local;
    ready = false;
    Start(SNSConnect::Create(), &ready);
    ASSERT_TRUE(RunUntil([&] { return ready; }));
    // The third registration is the refused one. The start on the local type added none, though
    // its callback still came.
    EXPECT_EQ(CountSentOf("sns_register"), 3);
}

TEST_F(SNSConnectTest, ADeviceWithoutAUserLogsAKeptLoginOutBeforeRegisteringIt) {
    UseDevice("new");
    platform::SocialSdk::SetLoggedIn("100000000000123");
    UseDevice("new");
    auto c = SNSConnect::Create();
    c->Init(nullptr);
    // The order is the point: the logout is asked for while the start is still running. If it took
    // effect just for a finished start, the kept login would be registered first for a device
    // without a user.
    c->OnNoAccount();  // as the title does, before the start has ended
    Frames(5);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(platform::SocialSdk::IsInitialized());
    EXPECT_FALSE(platform::SocialSdk::IsLoggedIn());
    // No registration and no error prompt, so the logout came before any request.
    EXPECT_EQ(CountSentOf("sns_register"), 0);
    EXPECT_TRUE(prompts.empty());
}

TEST_F(SNSConnectTest, LogoutsLinksInvitationsAndTheCoveredGame) {
    UseDevice("old");
    SignUp();
    auto c = SNSConnect::Create();
    bool ready = false;
    Start(c, &ready);
    ASSERT_TRUE(RunUntil([&] { return ready; }));

    // While the network's login screen covers the game its clock stands still.
    auto s = Script();
    // The delay keeps the login screen up for a few frames, long enough to look at the clock while
    // it covers the game.
    s.delayFrames = 3;
    platform::SocialSdk::SetScript(s);
    int linked = 0;
    c->FacebookConnect(TypeTransfer::Transfer, [&] { ++linked; });
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(RunUntil([&] { return linked == 1; }));
    // The clock has to be running again by the time the link callback has come, or the game would
    // stay frozen behind the closed screen.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(platform::SocialSdk::loginCount(), 1);
    // With a login the link is sent at once, without the login screen.
    c->FacebookConnect(TypeTransfer::Transfer, [&] { ++linked; });
    ASSERT_TRUE(RunUntil([&] { return linked == 2; }));
    EXPECT_EQ(platform::SocialSdk::loginCount(), 1);
    ui->CloseAll<TextWindow>();

    struct Invite {
        platform::SocialSdk::Outcome outcome;
        std::vector<std::string> to;
        bool called;
    };
    // The callback comes just when the request succeeded and named someone. An empty list and a
    // list with one empty id both count as nobody invited, even though the network reported
    // success.
    for (const Invite& row : std::vector<Invite>{{platform::SocialSdk::Outcome::Succeed, {"200000000000001"}, true},
                                                 {platform::SocialSdk::Outcome::Succeed, {}, false},
                                                 {platform::SocialSdk::Outcome::Succeed, {""}, false},
                                                 {platform::SocialSdk::Outcome::Cancel, {"200000000000001"}, false},
                                                 {platform::SocialSdk::Outcome::Fail, {"200000000000001"}, false}}) {
        auto script = Script();
        script.appRequest = row.outcome;
        script.invitees = row.to;
        platform::SocialSdk::SetScript(script);
        bool called = false;
        c->FacebookInviteFriend([&] { called = true; });
        // Most rows expect silence, so five frames pass before the flag is read.
        Frames(5);
        EXPECT_EQ(called, row.called) << row.to.size();
        EXPECT_EQ(platform::SocialSdk::lastAppRequestMessage(), "Please install this app!");
    }

    bool twitter = false;
    c->TwitterConnect(TypeTransfer::Transfer, [&] { twitter = true; });
    // Logging out of the mail way leaves the social login alone; the same call with Facebook ends
    // it. The Twitter link before it simply does not call back.
    c->OnlyLogout(TypeTransferWay::Mail);
    Frames(2);
    EXPECT_FALSE(twitter);
    EXPECT_TRUE(c->IsFacebookConnect());
    c->OnlyLogout(TypeTransferWay::Facebook);
    EXPECT_FALSE(c->IsFacebookConnect());
    bool invited = false;
    c->FacebookInviteFriend([&] { invited = true; });
    Frames(3);
    EXPECT_FALSE(invited) << "no invitation without a login";

    // No unlink request without a server.
    DataManager::Instance()->ServerType = ServerType::Local;
    // Taken as a starting value because the earlier links have sent batches. The removal may add
    // none, and its callback must not come either.
    const int sent = static_cast<int>(Batches().size());
    bool removed = false;
    c->FacebookRemove([&] { removed = true; });
    Frames(3);
    EXPECT_FALSE(removed);
    EXPECT_EQ(static_cast<int>(Batches().size()), sent);
}

}  // namespace
