// The social link, task and account-transfer requests against the fake server: what each
// sends and where, what the callers get back, how failures reach them, and that no
// password or token reaches any log or debug record.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/net/CryptographicProtection.h"
#include "game/data/requests/Connections.h"
#include "game/debug/InspectorField.h"
#include "game/meta/TaskListData.h"
#include "platform/sns/SocialSdk.h"
#include "tests/game/data/net/HttpTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::json;

// Fixture for requests that answer with one value and an error flag. A test signs up a user, sends
// an operation through Run or directly, and reads the server's log for the command, parameters and
// endpoint. Device identity is shared state outside the fixture's own fields: NewDevice swaps it,
// and the take-over tests depend on when that happens.
class ConnectionsTransferTest : public ServerTest {
protected:
    // A new user on this device; its id.
    std::string SignUp() {
        std::string id;
        bool done = false;
        Connections().CreateNewUser(1, [&](std::shared_ptr<UserInit> u, bool e) {
            if (!e && u) id = u->user_id;
            done = true;
        });
        // Waits for the callback first and then for the remaining traffic, so later checks of the
        // last request do not meet leftovers of the sign-up.
        EXPECT_TRUE(RunUntil([&] { return done; }));
        EXPECT_TRUE(Settle());
        return id;
    }
    // Runs one operation and waits for its callback: (answer, isError).
    template <class T, class Op>
    std::pair<ReceiveOne<T>, bool> Run(Op op) {
        // Value-initialised, so without an answer the result is false or null with no error set.
        // Run expects its callback to come; operations that must end without one are therefore
        // called directly.
        ReceiveOne<T> got{};
        bool error = false, done = false;
        op([&](ReceiveOne<T> r, bool e) {
            got = r;
            error = e;
            done = true;
        });
        EXPECT_TRUE(RunUntil([&] { return done; }));
        EXPECT_TRUE(Settle());
        return {got, error};
    }
    // The last API request the server logged.
    static Json LastRequest() {
        auto log = server->RequestsTo("/v12/");
        // Gives a null Json for an empty log, because back() on an empty container is undefined.
        return log.empty() ? Json() : log.back();
    }
    // A fresh device identity; the old one is returned.
    static std::string NewDevice() {
        // The order matters: the old identity is read before the key is deleted, and the second
        // GetUUId is called for its effect, giving the device its new identity. Callers keep the
        // returned value if they want to come back to the old device.
        std::string old = CryptographicProtection::GetUUId();
        CryptographicProtection::DeleteUUIdKey();
        CryptographicProtection::GetUUId();
        return old;
    }
};

TEST_F(ConnectionsTransferTest, EachOperationSendsItsCommandAndParametersToItsEndpoint) {
    SignUp();
    const std::string pid = "100000000000042";
    // The token is made for this very person id; the link row passes both, and the server accepts
    // them together.
    const std::string token = platform::SocialSdk::TokenFor(pid);
    // One operation with what must reach the server: a single command, its exact parameters and
    // the endpoint. The send member takes the callback, so Run can collect the answer.
    struct Row {
        const char* what;
        std::function<void(CallbackReceiveOneData<bool>)> send;
        const char* command;
        Json params;
        const char* endpoint;
    };
    // The rows build on each other for one user: the invitation and the unlink need the link from
    // the first row, and the address change needs the account created just before it. Whole
    // parameter objects are compared, so an extra key fails, such as the last argument of the task
    // start, which must not be sent.
    const std::vector<Row> rows = {
        {"sns link",
         [&](auto cb) { Connections().RequestSNSRegister(token, "2030-01-01 00:00:00", pid, cb); },
         "sns_register",
         {{"type", 1}, {"access_token", token}, {"expire", "2030-01-01 00:00:00"}, {"person_id", pid}},
         "api/exec"},
        {"twitter link (no caller)",
         [&](auto cb) { Connections().RequestSNSRegister("tw-token", "tw-secret", 4242, "neko", cb); },
         "sns_register",
         {{"type", 2}, {"access_token", "tw-token"}, {"access_token_secret", "tw-secret"}, {"person_id", 4242},
          {"name", "neko"}},
         "api/exec"},
        {"invitation", [&](auto cb) { Connections().FacebookInvite(cb); }, "facebook_invaite", Json::object(),
         "api/exec"},
        {"unlink", [&](auto cb) { Connections().RequestSNSRemove(TypeTransferWay::Facebook, cb); }, "sns_remove",
         {{"type", 1}}, "api/exec"},
        {"task start without its payment type",
         [&](auto cb) { Connections().RequestTaskStart(1, 0, 1, 3, cb); },
         "task_start",
         {{"category", 1}, {"event_id", 0}, {"task_id", 1}},
         "api/exec"},
        {"account create",
         [&](auto cb) { Connections().RequestTransferAccountCreate("a@example.com", "abc123", "abc123", cb); },
         "transfer_account_create",
         {{"account", "a@example.com"}, {"passwd", "abc123"}, {"passwd_confirm", "abc123"}},
         "api/exec"},
        {"address change",
         [&](auto cb) { Connections().RequestTransferAccountEdit("b@example.com", "a@example.com", "abc123", cb); },
         "transfer_account_edit",
         {{"account", "b@example.com"}, {"account_before", "a@example.com"}, {"passwd", "abc123"}},
         "api/exec"},
        {"password change",
         [&](auto cb) { Connections().RequestTransferPasswdEdit("xyz789", "xyz789", "abc123", cb); },
         "transfer_passwd_edit",
         {{"passwd", "xyz789"}, {"passwd_confirm", "xyz789"}, {"passwd_before", "abc123"}},
         "api/exec"},
    };
    // What the server answers, row by row: the link works, Twitter is not served (an
    // error), the invitation and the unlink find the link, a new player has no star for
    // the task, and the account rows succeed.
    const std::vector<std::pair<bool, bool>> answers = {{true, false}, {false, true}, {true, false}, {true, false},
                                                        {false, false}, {true, false}, {true, false}, {true, false}};
    // Rows and answers are paired by index, so a new row needs its answer at the same place.
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].what);
        prompts.clear();
        auto [ok, error] = Run<bool>(rows[i].send);
        // The value and the flag are checked apart because a plain no is not an error: the task
        // start gives false without an error, the Twitter link false with one.
        EXPECT_EQ(ok, answers[i].first);
        EXPECT_EQ(error, answers[i].second);
        Json req = LastRequest();
        EXPECT_EQ(req["commands"], Json::array({rows[i].command}));
        EXPECT_EQ(req["params"][rows[i].command], rows[i].params);
        EXPECT_EQ(req["endpoint"], rows[i].endpoint);
    }

    // Kept out of the table because it returns a list instead of a bool.
    auto [tasks, taskError] = Run<std::vector<std::shared_ptr<TaskListData>>>(
        [](auto cb) { Connections().GetTaskList(cb); });
    EXPECT_FALSE(taskError);
    ASSERT_TRUE(tasks);
    // A new player's first main task, and the first story of each cat the player starts with.
    ASSERT_EQ(tasks->size(), 3u);
    EXPECT_EQ((*tasks)[0]->category, 1);
    EXPECT_EQ((*tasks)[0]->task_id, 1);
    EXPECT_EQ((*tasks)[1]->category, 2);
    EXPECT_EQ((*tasks)[1]->event_id, 1);
    EXPECT_EQ((*tasks)[2]->category, 2);
    EXPECT_EQ((*tasks)[2]->event_id, 6);
    EXPECT_FALSE(DataManager::Instance()->IsListExist<TaskListData>()) << "the task list is handed over, not stored";
}

// One account moves across three devices: created on the first, taken by mail on the second and by
// the social link on the third. The same user id at each stop shows that it is the same account.
TEST_F(ConnectionsTransferTest, TakeOversGoToTheInitEndpointAndHandTheAccountOver) {
    const std::string userId = SignUp();
    const std::string pid = "100000000000077";
    const std::string token = platform::SocialSdk::TokenFor(pid);
    // The mail account and the social link are both registered while the first device still holds
    // the user, since the later take-overs name the account by them.
    ASSERT_TRUE(Run<bool>([](auto cb) {
                    Connections().RequestTransferAccountCreate("old@example.com", "abc123", "abc123", cb);
                }).first);
    ASSERT_TRUE(Run<bool>([&](auto cb) {
                    Connections().RequestSNSRegister(token, "2030-01-01 00:00:00", pid, cb);
                }).first);
    // Kept so that the test can return as the first device once the account has left it.
    const std::string oldDevice = NewDevice();

    // A wrong password: the failure value, the request layer's notice, no return to the title.
    prompts.clear();
    // Differs from the right password in its last digit only. The refusal leaves the device able
    // to try again, which the next call does.
    auto [refused, refusedError] = Run<TransferData>([](auto cb) {
        Connections().RequestTransferDo(TypeTransferWay::Mail, "old@example.com", "abc124", cb);
    });
    EXPECT_EQ(refused, nullptr);
    EXPECT_TRUE(refusedError);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].prompt.title, "通信エラー");
    EXPECT_FALSE(WentToTitle());

    auto [data, error] = Run<TransferData>([](auto cb) {
        Connections().RequestTransferDo(TypeTransferWay::Mail, "old@example.com", "abc123", cb);
    });
    ASSERT_FALSE(error);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->user_id, userId);
    EXPECT_FALSE(data->crypted_user_id.empty());
    Json req = LastRequest();
    // A take-over goes to init/exec, unlike the account and link operations, which use api/exec.
    EXPECT_EQ(req["endpoint"], "init/exec");
    EXPECT_EQ(req["params"]["transfer_do"],
              (Json{{"type", 0}, {"account", "old@example.com"}, {"passwd", "abc123"}}));

    // The social form puts its own type in, and takes the account on to a third device.
    NewDevice();
    // This overload has no type argument; the type 1 expected below is added by Connections,
    // whereas the mail form turns TypeTransferWay::Mail into 0.
    auto [bySns, snsError] = Run<TransferData>([&](auto cb) {
        Connections().RequestTransferDo(token, "2030-01-01 00:00:00", pid, cb);
    });
    ASSERT_FALSE(snsError);
    ASSERT_TRUE(bySns);
    EXPECT_EQ(bySns->user_id, userId);
    req = LastRequest();
    EXPECT_EQ(req["endpoint"], "init/exec");
    EXPECT_EQ(req["params"]["transfer_do"],
              (Json{{"type", 1}, {"access_token", token}, {"expire", "2030-01-01 00:00:00"}, {"person_id", pid}}));

    // The device the account left is told so and goes back to the title, without a callback.
    CryptographicProtection::SetUUId(oldDevice);
    bool userCalled = false;
    Connections().GetUserInfo([&](std::shared_ptr<UserInfo>, bool) { userCalled = true; }, false);
    EXPECT_TRUE(Settle());
    EXPECT_FALSE(userCalled);
    EXPECT_EQ(Connections::LastResponseState(), RESPONSE_STATE::INVALID_UUID);
    EXPECT_TRUE(WentToTitle());

    // A forced return runs no callback.
    server->Control({{"command", "transfer_do"}, {"maintenance", true}});
    bool called = false;
    // Called directly, because Run would wait for a callback that must not come. Settle is enough
    // to let the forced return finish.
    Connections().RequestTransferDo(TypeTransferWay::Mail, "old@example.com", "abc123",
                                    [&](std::shared_ptr<TransferData>, bool) { called = true; });
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(called);
    EXPECT_TRUE(WentToTitle());
    EXPECT_EQ(Connections::LastResponseState(), RESPONSE_STATE::MAINTENENCE);
}

// Sends every secret through requests that succeed and requests that fail, with all recording
// switched on, then searches the collected text for each one.
TEST_F(ConnectionsTransferTest, NoPasswordOrTokenReachesTheLogsOrTheDebugRecords) {
    SignUp();
    auto* debugObject = engine::GameObject::Create("Debug");
    auto* debug = debugObject->AddComponent<InspectorField>();
    // The debug component is reached through this global, so it is set before the first recorded
    // request and reset at the end, or later tests would still see it.
    InspectorField::Values = debug;
    debug->IsLogHTTPRequest = true;
    debug->IsRecordingAllAPI = true;
    // Created before the first secret is sent, so that the captured text covers each request
    // below.
    engine::LogCapture capture;

    const std::string pid = "100000000000099";
    const std::string token = platform::SocialSdk::TokenFor(pid);
    auto ignore = [](bool, bool) {};
    auto ignoreData = [](std::shared_ptr<TransferData>, bool) {};
    // Each password has its own role, so a match in the text tells which request it came from:
    // Pw1First is the starting one, Pw2Second replaces it, and Pw3Wrong is never valid. Settle
    // after each call keeps the order, as the address and password changes need the account to
    // exist.
    Connections().RequestTransferAccountCreate("old@example.com", "Pw1First", "Pw1First", ignore);
    ASSERT_TRUE(Settle());
    Connections().RequestTransferAccountEdit("new@example.com", "old@example.com", "Pw1First", ignore);
    ASSERT_TRUE(Settle());
    Connections().RequestTransferPasswdEdit("Pw2Second", "Pw2Second", "Pw1First", ignore);
    ASSERT_TRUE(Settle());
    Connections().RequestSNSRegister(token, "2030-01-01 00:00:00", pid, ignore);
    ASSERT_TRUE(Settle());
    // Plain values with no matching person behind them, so this link takes the error path and its
    // two secrets are searched for as well.
    Connections().RequestSNSRegister("TwTokenValue", "TwSecretValue", 7, "neko", ignore);
    ASSERT_TRUE(Settle());
    NewDevice();
    // The refused attempt comes first, to cover what a failure writes; the next call uses the
    // password that is valid after the change.
    Connections().RequestTransferDo(TypeTransferWay::Mail, "new@example.com", "Pw3Wrong", ignoreData);
    ASSERT_TRUE(Settle());
    Connections().RequestTransferDo(TypeTransferWay::Mail, "new@example.com", "Pw2Second", ignoreData);
    ASSERT_TRUE(Settle());
    Connections().RequestTransferDo(token, "2030-01-01 00:00:00", pid, ignoreData);
    ASSERT_TRUE(Settle());

    // Joins the log and all four debug lists into one text, so one search per secret covers them
    // all.
    std::string everything = capture.Text();
    for (const auto& r : debug->HTTPPacketRecords) everything += r;
    for (const auto& r : debug->response_jsons) everything += r;
    for (const auto& r : debug->ApiPackageRecords) everything += r;
    for (const auto& r : debug->ApiResponseRecords) everything += r;
    // The log was on, and saw the initialisation endpoint too.
    EXPECT_TRUE(capture.Contains("transfer_account_create"));
    EXPECT_TRUE(capture.Contains("init/exec"));
    // The mail address does appear, which shows that request contents were recorded. Without these
    // three checks an empty log would pass the search below.
    EXPECT_TRUE(capture.Contains("new@example.com"));
    // The token is only known at run time; c_str() gives it the same type as the literals, which
    // the braced list needs to deduce one element type.
    for (const std::string secret : {"Pw1First", "Pw2Second", "Pw3Wrong", token.c_str(), "TwTokenValue", "TwSecretValue"})
        EXPECT_EQ(everything.find(secret), std::string::npos) << "leaked: " << secret;
    InspectorField::Values.Reset();
}

}  // namespace
