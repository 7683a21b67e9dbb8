// The wire format of one package and the life of its packet, against the fake server.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/crypto/Base64.h"
#include "game/data/net/ApiDataManager.h"
#include "game/data/net/ApiPackage.h"
#include "game/data/net/ErrorMessages.h"
#include "game/data/net/ResponseHandler.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/PuzzleStart.h"
#include "game/debug/InspectorField.h"
#include "game/framework/boot/SceneSwitch.h"
#include "tests/game/data/net/HttpTestSupport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Json = nlohmann::ordered_json;

// A port on 127.0.0.1 with nobody listening: bind, read the port, close.
int ClosedPort() {
    // The address is zeroed below, so bind gets port 0 and the system picks a free one, which
    // getsockname then reports. Once the socket is closed, a connection to that port is refused at
    // once instead of running into the time limit.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    // The port is kept in network byte order and has to be turned back before it goes into a URL.
    return ntohs(a.sin_port);
}

// Adds two helpers to the server fixture: one sends a raw package and hands back its packet, the
// other creates the account. The prompts a test sees are collected in the fixture's list, which
// the tests check or replace with their own opener.
class HttpPacketTest : public ServerTest {
protected:
    // Sends a package of (command, params) and keeps the packet.
    std::shared_ptr<HTTPPacket> Send(const std::vector<std::pair<ApiDefine, Json>>& batch, bool* called = nullptr,
                                     HTTP_REQUEST_EVENT* event = nullptr) {
        // FetchApi_UseDicParam takes commands and parameters as two lists matched by index, so the
        // pairs are pulled apart in step.
        std::vector<ApiDefine> apis;
        std::vector<Json> params;
        for (auto& [a, p] : batch) {
            apis.push_back(a);
            params.push_back(p);
        }
        std::shared_ptr<HTTPPacket> out;
        // The callback keeps the two pointers by value, so the caller's variables have to live
        // until the request has ended. Either may be null when the test does not care.
        int n = ApiDataManager::Instance()->FetchApi_UseDicParam(
            params,
            [called, event](HTTP_REQUEST_EVENT e, const std::shared_ptr<HTTPPacket>&) {
                if (called) *called = true;
                if (event) *event = e;
            },
            apis);
        // The number returned is the packet's index in packetList. A negative one means there is
        // no packet, and the caller gets a null pointer.
        if (n >= 0) out = HTTP::Instance()->packetList[static_cast<size_t>(n)];
        return out;
    }
    void SignUp() {
        bool done = false;
        Connections().CreateNewUser(1, [&](std::shared_ptr<UserInit>, bool) { done = true; });
        // A failed ASSERT leaves only this helper, not the test that called it; the failure is
        // still recorded.
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }
};

TEST_F(HttpPacketTest, APackagePostsItsExactBodyQueryPathHashAndHeaders) {
    bool called = false;
    // Starts as the opposite of the expected event, so COMPLETE can only have come from the
    // callback.
    HTTP_REQUEST_EVENT event = HTTP_REQUEST_EVENT::ERROR;
    auto p = Send({{ApiDefine::user_init, Json{{"sex", 1}}}, {ApiDefine::title_init, nullptr}}, &called, &event);
    ASSERT_TRUE(p);
    // The ordered JSON type keeps the commands in the order they were added, and null parameters
    // go out as an empty object.
    EXPECT_EQ(p->bodyText, R"({"user_init":{"sex":1},"title_init":{}})");
    ASSERT_EQ(p->postData.fields().size(), 1u);
    EXPECT_EQ(p->postData.fields()[0].first, "api_param");
    // The form field carries the same text in Base64, so the readable body and the posted one
    // cannot drift apart.
    EXPECT_EQ(p->postData.fields()[0].second, engine::crypto::Base64Encode(p->bodyText));
    ASSERT_EQ(p->header.size(), 3u);
    EXPECT_EQ(p->header[0].first, "App-Id");
    EXPECT_EQ(p->header[1].first, "App-Token");
    // Each command adds three digits to the hash: 1118 is 001 and 118, padded with zeros to twelve
    // digits.
    EXPECT_TRUE(p->HeaderValue("App-Token").ends_with("000000001118")) << p->HeaderValue("App-Token");
    EXPECT_EQ(p->HeaderValue("App-Token").size(), 16u + 12u);
    EXPECT_EQ(p->header[2].first, "Authorization");
    ASSERT_TRUE(RunUntil([&] { return called; }));
    EXPECT_EQ(event, HTTP_REQUEST_EVENT::COMPLETE);
    EXPECT_EQ(p->ResponseState, RESPONSE_STATE::NORMAL);

    auto log = server->RequestsTo("/v12/");
    ASSERT_EQ(log.size(), 1u);
    // The last command, title_init, selects the init endpoint, and the query names the commands in
    // sending order.
    EXPECT_EQ(log[0]["path"], "/v12/init/exec?api0=user_init&api1=title_init");
    EXPECT_EQ(log[0]["params"], nlohmann::json::parse(R"({"user_init":{"sex":1},"title_init":{}})"));
    EXPECT_TRUE(log[0]["refused"].is_null()) << log[0]["refused"];
    EXPECT_FALSE(log[0]["device"].is_null());  // the App-Id passed the identity checks
    EXPECT_EQ(log[0]["headers"]["Authorization"], "<redacted>");

    // Only the last command picks the endpoint.
    Send({{ApiDefine::transfer_do, nullptr}, {ApiDefine::user_info, nullptr}});
    ASSERT_TRUE(Settle());
    // The log is read only after everything has settled, since the second package was sent without
    // waiting for its callback.
    log = server->RequestsTo("/v12/");
    ASSERT_EQ(log.size(), 2u);
    // Here user_info comes last and selects the api endpoint, whatever transfer_do before it would
    // have chosen.
    EXPECT_EQ(log[1]["path"], "/v12/api/exec?api0=transfer_do&api1=user_info");
}

TEST_F(HttpPacketTest, CommandHashesAndTokens) {
    EXPECT_EQ(ApiDataManager::ConvertApiHash({ApiDefine::none}), 0);
    // No command and the command none both hash to 0.
    EXPECT_EQ(ApiDataManager::ConvertApiHash({}), 0);
    EXPECT_EQ(ApiDataManager::ConvertApiHash({ApiDefine::ad_reward_interval}), 129);
    const std::vector<ApiDefine> rename = {ApiDefine::character_rename, ApiDefine::character_list, ApiDefine::task_list};
    // Three digits per command in list order: 012, 006 and 079 joined give 12006079, the leading
    // zero being lost in the number.
    EXPECT_EQ(ApiDataManager::ConvertApiHash(rename), 12006079);
    EXPECT_EQ(ApiDataManager::BuildApiLog(rename), "?api0=character_rename&api1=character_list&api2=task_list");
    // The hash is padded to twelve digits behind the time: 12006079 becomes 000012006079.
    EXPECT_EQ(HTTP::AppToken(1556712000000000, 12006079), "1556712000000000000012006079");
    // Five commands make 15 digits, never cut.
    EXPECT_EQ(HTTP::AppToken(7, 118002024079013), "7118002024079013");
}

TEST_F(HttpPacketTest, TheBasicCredentialGoesOnlyToTestServerTypes) {
    DataManager::Instance()->ServerType = ServerType::StagingServer;
    // The address is the fake server's, the same that earns the header below, so here the server
    // type alone keeps the credential out.
    engine::Settings::Set("servers.StagingServer.api", server->baseUrl());
    auto h = HTTP::requestHeader(2);
    EXPECT_EQ(h.size(), 2u);
    DataManager::Instance()->ServerType = ServerType::Beta;
    engine::Settings::Set("servers.Beta.api", "https://beta.example.net");  // not a named test host
    EXPECT_EQ(HTTP::requestHeader(2).size(), 2u);
    // The same type with the host put back gets the third header, so the type and the host both
    // have to qualify.
    engine::Settings::Set("servers.Beta.api", server->baseUrl());
    EXPECT_EQ(HTTP::requestHeader(2).size(), 3u);
}

TEST_F(HttpPacketTest, RetryYesSendsTheSamePacketAgainAfterOneSecond) {
    SignUp();
    // Set after the sign-up, so the prepared answer meets the packet under test and not the
    // account request. It is used up by one request, and the second attempt gets a normal answer.
    server->Control({{"retry", 1}, {"error_message", "混雑しています<br>もう一度"}});
    answerYesNo = true;
    bool called = false;
    HTTP_REQUEST_EVENT event = HTTP_REQUEST_EVENT::ERROR;
    auto p = Send({{ApiDefine::user_info, nullptr}}, &called, &event);
    // A negative value means that no prompt has been seen yet. The loop notes the time only once,
    // in the first pass that finds a prompt.
    double askedAt = -1;
    ASSERT_TRUE(RunUntil([&] {
        if (askedAt < 0 && !prompts.empty()) askedAt = engine::Time::realtimeSinceStartup();
        return called;
    }));
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(prompts[0].prompt.yesNo);
    EXPECT_EQ(prompts[0].prompt.title, "通信エラー");
    // The text is built from the server's message with <br> turned into a line break, the retry
    // question, and the code, which is 10000 when the test sets none.
    EXPECT_EQ(prompts[0].prompt.text, "混雑しています\nもう一度\nリトライしますか\nCode: 10000");
    EXPECT_EQ(event, HTTP_REQUEST_EVENT::COMPLETE);
    // Both attempts are counted on one packet; the retry does not make a new one.
    EXPECT_EQ(p->requestCount, 2);
    auto log = server->RequestsTo("/v12/api/exec");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0]["path"], log[1]["path"]);
    // The token holds the time of sending, so equal tokens show that the headers were kept and not
    // built anew for the retry.
    EXPECT_EQ(log[0]["headers"]["App-Token"], log[1]["headers"]["App-Token"]);
    EXPECT_EQ(log[0]["params"], log[1]["params"]);
    // The second attempt waited a second of engine time after the choice.
    EXPECT_GE(engine::Time::realtimeSinceStartup() - askedAt, 1.0);
}

TEST_F(HttpPacketTest, AnUnansweredRequestGetsTheTimeOutPromptAfterFifteenSeconds) {
    SignUp();
    server->Control({{"no_answer", true}});
    bool called = false;
    auto p = Send({{ApiDefine::user_info, nullptr}}, &called);
    // Taken once the packet has been handed over; the limit is measured in engine time, like the
    // retry pause.
    const double sentAt = engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(RunUntil([&] { return !prompts.empty(); }));
    EXPECT_GE(engine::Time::realtimeSinceStartup() - sentAt, 15.0);
    // The upper bound leaves one second for the frames between the limit running out and the
    // prompt being seen.
    EXPECT_LT(engine::Time::realtimeSinceStartup() - sentAt, 16.0);
    EXPECT_TRUE(prompts[0].prompt.yesNo);
    EXPECT_TRUE(prompts[0].prompt.text.starts_with(ErrorMessages::NETWORK_TIME_OUT()));
    ASSERT_TRUE(RunUntil([&] { return called; }));
    // "No" after a time-out ends as a transport failure does.
    EXPECT_EQ(p->ResponseState, RESPONSE_STATE::NO_RESPONSE);
    // The callback comes with the answer "no", and the packet ends as cancelled although no reply
    // ever arrived.
    EXPECT_EQ(p->status, HTTP_PACKET_STATUS::CANCEL);
}

// A kept-alive connection is left from earlier requests; the server then drops the
// packet's request without a word. The packet must reach the server once, ask, and go
// again only on "yes".
TEST_F(HttpPacketTest, ADroppedConnectionAsksAndOnlyYesSendsThePacketAgain) {
    SignUp();
    // A plain request outside /v12/, so it warms up the connection without adding to the counts
    // taken below.
    auto warm = engine::WebRequest::Get(server->baseUrl() + "/assets/none")->SendWebRequest();
    ASSERT_TRUE(RunUntil([&] { return warm->isDone(); }));
    // Keeps the closing callbacks instead of answering at once, so the test decides when the
    // question is answered and can look at the server in between.
    std::vector<BoolParameterDel> open;
    RequestPrompts::SetOpener([&](const RequestPrompt& p, BoolParameterDel onClosed) {
        prompts.push_back({p, onClosed});
        open.push_back(onClosed);
        return RequestPrompts::Opened{RequestPrompts::OpenResult::Opened, {}};
    });
    // The account request is already in the log, so later checks count from here.
    const size_t before = server->RequestsTo("/v12/").size();
    server->Control({{"drop", true}});
    bool called = false;
    HTTP_REQUEST_EVENT event = HTTP_REQUEST_EVENT::ERROR;
    auto p = Send({{ApiDefine::user_info, nullptr}}, &called, &event);
    ASSERT_TRUE(RunUntil([&] { return !open.empty(); }));
    // Ten more frames give an unasked second sending the time to show up in the server's log.
    Frames(10);
    auto log = server->RequestsTo("/v12/");
    ASSERT_EQ(log.size(), before + 1) << "the dropped packet was sent again without asking";
    EXPECT_EQ(log.back()["answer"]["dropped"], true);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(prompts[0].prompt.yesNo);
    EXPECT_TRUE(prompts[0].prompt.text.starts_with(ErrorMessages::NETWORK_CANT_REACH())) << prompts[0].prompt.text;
    // While the question is open, the request has not ended and its owner must not have been told
    // anything.
    EXPECT_FALSE(called);

    open[0](true);
    ASSERT_TRUE(RunUntil([&] { return called; }));
    EXPECT_EQ(event, HTTP_REQUEST_EVENT::COMPLETE);
    EXPECT_EQ(p->requestCount, 2);
    log = server->RequestsTo("/v12/");
    ASSERT_EQ(log.size(), before + 2);
    // The entry at index before is the dropped attempt and the last one is the repeat; both have
    // to carry the same parameters.
    EXPECT_EQ(log.back()["params"], log[before]["params"]);
}

// A transport failure keeps its yes/no prompt; the text says which failure it was.
TEST_F(HttpPacketTest, TransportFailuresSayWhatHappened) {
    SignUp();
    // Kept because the first row points the setting at a closed port.
    const std::string api = server->baseUrl();
    // One kind of failure: arrange brings it about just before the sending, and text is how the
    // prompt has to begin.
    struct Row {
        const char* name;
        std::function<void()> arrange;
        std::string text;
    };
    const std::vector<Row> rows = {
        {"refused connection",
         [] { engine::Settings::Set("servers.DebugServer.api", "http://127.0.0.1:" + std::to_string(ClosedPort())); },
         ErrorMessages::NETWORK_CANT_REACH()},
        {"answer past the limit",
         [] {
             // The limit is 64 bytes and the body has 65, so the answer is refused for being a
             // single byte too long.
             HTTP::Instance()->maxAnswerBytes = 64;
             server->Control({{"body", std::string(65, ' ')}});
         },
         ErrorMessages::INVALID_JSON()},
        {"http error status", [] { server->Control({{"http_status", 500}}); }, ErrorMessages::NETWORK_TIME_OUT()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what the row before left behind; the prompts are emptied too, so that exactly one
        // can be expected each time.
        ResetScene();
        prompts.clear();
        row.arrange();
        bool called = false;
        auto p = Send({{ApiDefine::user_info, nullptr}}, &called);
        ASSERT_TRUE(Settle());
        // Puts back what a row may have changed, the address and the 16 MiB limit, before the
        // checks that can leave the test early.
        engine::Settings::Set("servers.DebugServer.api", api);
        HTTP::Instance()->maxAnswerBytes = 16ull * 1024 * 1024;
        EXPECT_EQ(p->ResponseState, RESPONSE_STATE::NO_RESPONSE);
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_TRUE(prompts[0].prompt.yesNo);
        EXPECT_TRUE(prompts[0].prompt.text.starts_with(row.text)) << prompts[0].prompt.text;
    }
}

TEST_F(HttpPacketTest, AnOkOnlyPromptFinishesThePacketBeforeItCloses) {
    SignUp();
    server->Control({{"retry", 2}, {"error_code", 30001}, {"error_message", "購入できません"}});
    // Keeps the OK prompt open, so the callback can be seen to arrive before anybody has closed
    // it.
    holdOk = true;
    bool called = false;
    HTTP_REQUEST_EVENT event = HTTP_REQUEST_EVENT::COMPLETE;
    auto p = Send({{ApiDefine::user_info, nullptr}}, &called, &event);
    ASSERT_TRUE(RunUntil([&] { return called; }));
    EXPECT_EQ(event, HTTP_REQUEST_EVENT::ERROR);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_FALSE(prompts[0].prompt.yesNo);
    EXPECT_EQ(prompts[0].prompt.text, "購入できません");  // no code on a prohibited retry
    // The packet stays in the error state while its notice is on screen and becomes cancelled only
    // when the notice closes.
    EXPECT_EQ(p->status, HTTP_PACKET_STATUS::ERROR);
    prompts[0].close(true);
    EXPECT_EQ(p->status, HTTP_PACKET_STATUS::CANCEL);
}

TEST_F(HttpPacketTest, PromptsWaitTheirTurnAndOneThatCannotOpenEndsItsRequest) {
    SignUp();
    // Two failing packages at once: the second question opens only after the first is answered.
    std::vector<BoolParameterDel> open;
    RequestPrompts::SetOpener([&](const RequestPrompt&, BoolParameterDel onClosed) {
        open.push_back(onClosed);
        return RequestPrompts::Opened{RequestPrompts::OpenResult::Opened, {}};
    });
    // Two answers are spoilt, one for each package, so that both requests need a prompt at the
    // same time.
    server->Control({{"retry", 1}, {"times", 2}});
    bool first = false, second = false;
    Send({{ApiDefine::user_info, nullptr}}, &first);
    Send({{ApiDefine::user_info, nullptr}}, &second);
    // The pending count includes the question already on screen: two pending, one opened.
    ASSERT_TRUE(RunUntil([&] { return !open.empty() && RequestPrompts::PendingCount() == 2; }));
    // A few more frames, in which a second prompt would open if it did not wait for the first.
    Frames(3);
    EXPECT_EQ(open.size(), 1u);
    open[0](false);
    ASSERT_TRUE(RunUntil([&] { return open.size() == 2; }));
    open[1](false);
    ASSERT_TRUE(RunUntil([&] { return first && second; }));

    // Another dialog on screen: the question waits, then opens.
    int busy = 3;
    std::vector<BoolParameterDel> later;
    RequestPrompts::SetOpener([&](const RequestPrompt&, BoolParameterDel onClosed) {
        // The first three tries are told that another dialog is open and the fourth succeeds, so
        // the queue has to keep asking instead of dropping the question.
        if (busy-- > 0) return RequestPrompts::Opened{RequestPrompts::OpenResult::Busy, {}};
        later.push_back(onClosed);
        return RequestPrompts::Opened{RequestPrompts::OpenResult::Opened, {}};
    });
    server->Control({{"retry", 1}});
    bool third = false;
    Send({{ApiDefine::user_info, nullptr}}, &third);
    ASSERT_TRUE(RunUntil([&] { return !later.empty(); }));
    later[0](false);
    ASSERT_TRUE(RunUntil([&] { return third; }));

    // No dialog can be shown at all: taken as "no", the request still ends.
    RequestPrompts::SetOpener([](const RequestPrompt&, BoolParameterDel) { return RequestPrompts::Opened{}; });
    // The opener now returns a default Opened, which means that no dialog could be shown; no
    // closing callback will ever be called, so the queue itself has to end the request.
    server->Control({{"retry", 1}});
    bool fourth = false;
    auto p = Send({{ApiDefine::user_info, nullptr}}, &fourth);
    ASSERT_TRUE(RunUntil([&] { return fourth; }));
    EXPECT_EQ(p->status, HTTP_PACKET_STATUS::CANCEL);

    // A dialog that vanishes without answering counts as "no" too.
    bool alive = true;
    RequestPrompts::SetOpener([&](const RequestPrompt&, BoolParameterDel) {
        // The second member tells the queue whether the dialog still exists. The closing callback
        // is ignored here, so this check is the only sign that the dialog has gone.
        return RequestPrompts::Opened{RequestPrompts::OpenResult::Opened, [&] { return alive; }};
    });
    server->Control({{"retry", 1}});
    bool fifth = false;
    Send({{ApiDefine::user_info, nullptr}}, &fifth);
    // The dialog has to be up before it vanishes, or the test would not reach the case of a dialog
    // lost while it is showing.
    ASSERT_TRUE(RunUntil([&] { return RequestPrompts::IsShowing(); }));
    alive = false;
    ASSERT_TRUE(RunUntil([&] { return fifth; }));
}

TEST_F(HttpPacketTest, TheRequestLogHoldsNoSecret) {
    SignUp();
    // Turns on the recording of requests and responses, so that the search below covers the record
    // lists as well as the log.
    auto* debugObject = engine::GameObject::Create("Debug");
    auto* debug = debugObject->AddComponent<InspectorField>();
    InspectorField::Values = debug;
    debug->IsLogHTTPRequest = true;
    debug->IsRecordingAllAPI = true;
    // Starts after the sign-up, so only the requests below are captured.
    engine::LogCapture capture;

    // Sets the answers of two commands; the second returns a password, so a secret also travels
    // from the server to the client.
    server->Control({{"api_return",
                     {{"transfer_passwd_edit", true},
                      {"transfer_account_create", {{"id", "ABCD1234"}, {"passwd", "An5werPass"}}}}}});
    auto pac = std::make_shared<ApiPackage>();
    // The secrets are plain, recognisable texts, one as a request parameter here and another in
    // the access token below, so a text search can find them.
    pac->AddAPI<bool>(ApiDefine::transfer_passwd_edit, [](bool, bool) {}, ApiPackage::Params("passwd", "Qz9SecretPw"));
    pac->AddAPI<bool>(ApiDefine::transfer_account_create, [](bool, bool) {},
                      ApiPackage::Params("access_token", "EAAtokenvalue"));
    Connections().CallAPI(pac);
    Connections().PuzzleStart(StageList{}, {}, [](std::shared_ptr<PuzzleStart>, bool) {}, 1);
    ASSERT_TRUE(Settle());

    // Joins the log and the four record lists into one text, so each secret is looked for in all
    // of them at once.
    std::string everything = capture.Text();
    for (const auto& r : debug->HTTPPacketRecords) everything += r;
    for (const auto& r : debug->response_jsons) everything += r;
    for (const auto& r : debug->ApiPackageRecords) everything += r;
    for (const auto& r : debug->ApiResponseRecords) everything += r;
    EXPECT_TRUE(capture.Contains("transfer_passwd_edit"));  // the log was on
    // Basic authentication sends user and password joined by a colon in Base64, so the encoded
    // form is searched for as well as the password itself.
    const std::string basic = engine::crypto::Base64Encode(engine::Settings::GetString("basicAuth.user") + ":" +
                                                           engine::Settings::GetString("basicAuth.password"));
    // Covers secrets of the request, of the answer and of the settings, and the App-Id of the
    // packet sent last.
    for (const std::string& secret : {std::string("Qz9SecretPw"), std::string("An5werPass"), std::string("EAAtokenvalue"),
                                     engine::Settings::GetString("requestTokens.hash"), basic,
                                     engine::Settings::GetString("basicAuth.password"),
                                     HTTP::Instance()->packetList.back()->HeaderValue("App-Id")})
        EXPECT_EQ(everything.find(secret), std::string::npos) << "leaked: " << secret;
    // Values is static and would otherwise go on pointing at this test's component.
    InspectorField::Values.Reset();
}

// Each verdict: its state, its prompt, its callbacks and whether the game goes back to
// the title.
TEST_F(HttpPacketTest, EachVerdictGivesItsStatePromptAndWayOut) {
    // One prepared answer and all that has to follow from it. In each row exactly one of callbacks
    // and toTitle is set: either the caller is told, or the game leaves for the title without
    // calling back.
    struct Row {
        const char* name;
        Json control;
        RESPONSE_STATE state;
        int prompt;  // 0 none, 1 yes/no, 2 OK
        bool callbacks;
        bool toTitle;
    };
    // The same retry value can end differently by error code: retry 2 with 30001 is a prohibited
    // retry, with 50502 a settled receipt; retry 3 goes to the title, with 21000 as a moved
    // account.
    const std::vector<Row> rows = {
        {"normal", nullptr, RESPONSE_STATE::NORMAL, 0, true, false},
        {"other error code", {{"error_code", 40099}}, RESPONSE_STATE::NONE, 1, true, false},
        {"http error", {{"http_status", 500}}, RESPONSE_STATE::NO_RESPONSE, 1, false, true},
        {"not json", {{"body", "<html>oops</html>"}}, RESPONSE_STATE::INVALID_JSON, 1, true, false},
        {"maintenance", {{"maintenance", "メンテ@本文"}}, RESPONSE_STATE::MAINTENENCE, 0, false, true},
        {"version", {{"version_update", true}}, RESPONSE_STATE::VERSION_UPDATE, 0, false, true},
        {"to title", {{"retry", 3}}, RESPONSE_STATE::FORCE_TO_TITLE, 0, false, true},
        {"moved account", {{"retry", 3}, {"error_code", 21000}}, RESPONSE_STATE::INVALID_UUID, 0, false, true},
        {"retryable", {{"retry", 1}, {"error_code", 30000}}, RESPONSE_STATE::FAIL_AND_RETRYABLE, 1, true, false},
        {"retry wins over success", {{"retry", 1}}, RESPONSE_STATE::FAIL_AND_RETRYABLE, 1, true, false},
        {"prohibited", {{"retry", 2}, {"error_code", 30001}}, RESPONSE_STATE::FAIL_AND_RETRY_PROHIBITED, 2, true, false},
        {"duplicate", {{"retry", 4}}, RESPONSE_STATE::NEGLECT_FOR_DUPLICATE, 0, true, false},
        {"settled receipt", {{"retry", 2}, {"error_code", 50502}}, RESPONSE_STATE::FORCE_DELETE_RECEIPT, 2, true, false},
    };
    SignUp();
    int receiptsDeleted = 0;
    // A static hook that captures a local counter by reference, so it has to be cleared before the
    // test ends.
    ResponseHandler::DeleteAllReceipts = [&] { ++receiptsDeleted; };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Some rows send the game to the title, so each row starts from a fresh scene and an empty
        // prompt list.
        ResetScene();
        prompts.clear();
        // The first row has null here and leaves the server to its ordinary answer.
        if (!row.control.is_null()) server->Control(row.control);
        bool called = false, isError = false;
        auto pac = std::make_shared<ApiPackage>();
        pac->AddAPI<UserInfo>(ApiDefine::user_info, [&](std::shared_ptr<UserInfo>, bool e) {
            called = true;
            isError = e;
        });
        const int number = Connections().CallAPI(pac);
        ASSERT_GE(number, 0);
        ASSERT_TRUE(Settle());
        // CallAPI returns the packet's index in packetList, so the packet is fetched by that
        // number after everything has settled.
        auto p = HTTP::Instance()->packetList[static_cast<size_t>(number)];
        EXPECT_EQ(p->ResponseState, row.state) << ToString(p->ResponseState);
        // The state is also kept statically, where callers that never see the packet can read it.
        EXPECT_EQ(Connections::LastResponseState(), row.state);
        EXPECT_EQ(called, row.callbacks);
        if (called) {
            // Only a normal verdict clears the error flag. A duplicate does call back, and without
            // a prompt, but still as an error.
            EXPECT_EQ(isError, row.state != RESPONSE_STATE::NORMAL);
        }
        EXPECT_EQ(WentToTitle(), row.toTitle);
        ASSERT_EQ(prompts.size(), row.prompt ? 1u : 0u);
        if (row.prompt) {
            EXPECT_EQ(prompts[0].prompt.yesNo, row.prompt == 1);
        }
    }
    // Counted over the whole table: the settled receipt is the only row that may delete receipts,
    // and it does so once.
    EXPECT_EQ(receiptsDeleted, 1);
    EXPECT_EQ(HTTP::Instance()->MaintainenceTime, "");  // emptied by the version answer after it
    ResponseHandler::DeleteAllReceipts = nullptr;
}

TEST_F(HttpPacketTest, TheSettledReceiptNoticeAndTheMaintenanceNotice) {
    SignUp();
    // Another code, 50501, gets the receipt notice too, with its own title and with the code at
    // the end, unlike the prohibited retry, whose text shows none.
    server->Control({{"retry", 2}, {"error_code", 50501}});
    Send({{ApiDefine::user_info, nullptr}});
    ASSERT_TRUE(Settle());
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].prompt.title, "コイン受け取り確認:");
    EXPECT_TRUE(prompts[0].prompt.text.ends_with("お問い合わせください\nCode: 50501")) << prompts[0].prompt.text;

    server->Control({{"maintenance", "お知らせ@ただいま<br>メンテナンス中"}});
    Send({{ApiDefine::user_info, nullptr}});
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(HTTP::Instance()->MaintainenceMode);
    // The notice is kept exactly as sent, with its "@" and <br>, unlike prompt texts, where <br>
    // becomes a line break.
    EXPECT_EQ(HTTP::Instance()->MaintainenceTime, "お知らせ@ただいま<br>メンテナンス中");
    Send({{ApiDefine::user_info, nullptr}});
    ASSERT_TRUE(Settle());
    // An ordinary answer ends the maintenance mode but leaves the last notice in place, so the
    // text alone does not tell whether maintenance is still on.
    EXPECT_FALSE(HTTP::Instance()->MaintainenceMode);
    EXPECT_EQ(HTTP::Instance()->MaintainenceTime, "お知らせ@ただいま<br>メンテナンス中");
}

}  // namespace
