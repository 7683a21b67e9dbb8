// Web requests against the fake server: what goes on the wire, what comes back, and
// how each kind of failure shows.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/crypto/Base64.h"
#include "engine/net/NetPolicy.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture.h"
#include "support/FakeServer.h"
#include "support/HeadlessTest.h"

#include <SDL.h>
#include <SDL_image.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

using namespace engine;

namespace engine {
// Failures read as their number in test output.
void PrintTo(WebRequest::Failure f, std::ostream* os) { *os << "Failure " << static_cast<int>(f); }
}  // namespace engine

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
    // The assets folder exists already, but a nested path would fail to open without its parent
    // folders.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The result has 256 bytes per repeat and holds zero bytes and line breaks, so cutting at a NUL or
// converting line ends would show in a comparison.
std::string AllByteValues(size_t repeat) {
    std::string out;
    for (size_t r = 0; r < repeat; ++r)
        for (int i = 0; i < 256; ++i) out.push_back(static_cast<char>(i));
    return out;
}

// A port on 127.0.0.1 with nobody listening: bind, read the port, close.
int ClosedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which makes bind pick a free one; getsockname then tells which.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

// One connection on a port of its own: reads the request, then sends an answer head
// without a length and body bytes until the client hangs up (an answer that never ends).
class EndlessServer {
public:
    // The socket listens before the thread starts, so a client may connect as soon as the
    // constructor returns, even if accept has not been reached.
    EndlessServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 1);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~EndlessServer() {
        ::shutdown(listen_, SHUT_RDWR);
        // The shutdown above wakes a thread still blocked in accept, so the join returns even when
        // no client ever came. With a client connected, the join waits until that client hangs up.
        thread_.join();
        ::close(listen_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/endless"; }
    std::uint64_t sent() const { return sent_.load(); }

private:
    void Serve() {
        int c = ::accept(listen_, nullptr, nullptr);
        if (c < 0) return;
        std::string request;
        char buf[4096];
        // A request may arrive in pieces; the empty line marks the end of its head.
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        // With no Content-Length and with Connection: close, the client can tell the end of the
        // body only by the connection closing, which does not happen while it reads.
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n";
        ::send(c, head.data(), head.size(), MSG_NOSIGNAL);
        const std::string chunk(64 * 1024, 'x');
        // Bounded, so a client that never stops reading cannot keep the test running.
        while (sent_ < 512ull * 1024 * 1024) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
            // SIGPIPE would end the whole test process.
            ssize_t n = ::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (n <= 0) break;
            sent_ += static_cast<std::uint64_t>(n);
        }
        ::close(c);
    }
    int listen_ = -1;
    int port_ = 0;
    // Written by the serving thread and readable from the test thread through sent(), hence
    // atomic.
    std::atomic<std::uint64_t> sent_{0};
    std::thread thread_;
};

// One fake server and one assets folder serve the whole suite, because starting them for each test
// would be slow. SetUp resets the server before each test, so tests can count log entries from
// zero.
class WebRequestTest : public HeadlessTest {
protected:
    static inline std::string assets;
    static inline lumora_test::FakeServer* server = nullptr;

    static void SetUpTestSuite() {
        // mkdtemp replaces the X's in place, so the template must be a writable array and not a
        // string literal.
        char tmpl[] = "/tmp/lumora-net-XXXXXX";
        assets = ::mkdtemp(tmpl);
        WriteFile(assets + "/hello.txt", "こんにちは, Lumora\n");
        WriteFile(assets + "/bytes.bin", AllByteValues(256));  // 64 KiB
        WriteFile(assets + "/not-a-picture.png", "plain text");
        // A 3x2 picture in a single colour: unequal sides show swapped width and height, and three
        // different channel values show swapped channels.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
        IMG_SavePNG(s, (assets + "/pixel.png").c_str());
        SDL_FreeSurface(s);
        // Hostile pictures of the picture fuzz corpus, served under harmless names.
        for (const char* name : {"refuse-png-16384x32800.png", "refuse-svg.svg", "refuse-xcf-header.xcf"}) {
            std::ifstream in(std::string(LUMORA_TEST_SOURCE_DIR) + "/fuzz/corpus/picture/" + name, std::ios::binary);
            // Takes the three letters after "refuse-", so "refuse-svg.svg" is served as
            // "hostile-svg.png".
            WriteFile(assets + "/hostile-" + std::string(name).substr(7, 3) + ".png",
                      {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
        }
        server = new lumora_test::FakeServer({"--assets", assets});
    }
    static void TearDownTestSuite() {
        // The server goes first, since it serves files out of the folder removed next.
        delete server;
        server = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(assets, ec);
    }

    void SetUp() override {
        HeadlessTest::SetUp();
        // Stops here with the server's own start error; the calls below need it running.
        ASSERT_TRUE(server->running()) << server->startError();
        server->Reset();
        server->Control({{"settings", {{"token_window_s", nullptr}}}});
        // Names the server in the settings; requests to an address they do not name are refused
        // without being sent.
        Settings::Set("servers.DebugServer.api", server->baseUrl());
    }

    std::string Url(const std::string& path) const { return server->baseUrl() + path; }

    // Frames until the request is done; bounded by the wall clock.
    static bool RunUntilDone(const std::shared_ptr<WebRequest>& r, double seconds = 10) {
        // A steady clock is not moved by changes to the system time. On timeout the result is
        // false, so callers wrap the call in ASSERT_TRUE.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!r->isDone() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            WebRequest::WaitForActivity(20);
        }
        return r->isDone();
    }

    // A user_info batch (command 2) with headers that pass the identity checks.
    static std::shared_ptr<WebRequest> ApiPost(const std::string& paramJson,
                                               const lumora_test::ApiHeaders& h = lumora_test::MakeApiHeaders({2})) {
        WWWForm form;
        // Base64 text can hold plus, slash and equals signs, which a urlencoded form must escape
        // to arrive unchanged.
        form.AddField("api_param", crypto::Base64Encode(paramJson));
        auto req = WebRequest::Post(server->baseUrl() + "/v12/api/exec?api0=user_info", form);
        req->SetRequestHeader("App-Id", h.appId);
        req->SetRequestHeader("App-Token", h.appToken);
        // Returned unsent, so a test can still add headers, a timeout or a callback.
        return req;
    }
};

TEST_F(WebRequestTest, PostCarriesTheFormFieldAndHeadersAndLogsNoSecret) {
    LogCapture log;
    const auto headers = lumora_test::MakeApiHeaders({2});
    const std::string auth = "Basic d3Jvbmc6Y3JlZGVudGlhbA==";
    auto req = ApiPost(R"({"user_info":{}})", headers);
    req->SetRequestHeader("Authorization", auth);
    req->SetTimeout(15);
    req->SendWebRequest();
    // No frame has run since SendWebRequest, which so far has only queued the request.
    EXPECT_TRUE(server->RequestLog().empty()) << "sent before the end of the frame";
    ASSERT_TRUE(RunUntilDone(req));

    auto entries = server->RequestsTo("/v12/api/exec");
    // Must hold before entries[0] is read; it also shows that the request was sent once.
    ASSERT_EQ(entries.size(), 1u);
    const auto& e = entries[0];
    EXPECT_EQ(e["method"], "POST");
    EXPECT_EQ(e["path"], "/v12/api/exec?api0=user_info");
    // The server decoded exactly one form field, api_param, into this batch.
    EXPECT_EQ(e["params"], nlohmann::json::parse(R"({"user_info":{}})"));
    EXPECT_EQ(e["headers"]["App-Token"], headers.appToken);
    EXPECT_EQ(e["headers"]["Content-Type"], "application/x-www-form-urlencoded");
    // The server hides these two values in its own log, so the test can show only that the headers
    // arrived.
    EXPECT_EQ(e["headers"]["App-Id"], "<redacted>");
    EXPECT_EQ(e["headers"]["Authorization"], "<redacted>");

    // A wrong credential: the server refuses with 401 and its envelope.
    EXPECT_TRUE(req->isHttpError());
    // A refusal with a status is an HTTP error and not a network error: the exchange itself
    // worked, and the answer body stays readable.
    EXPECT_FALSE(req->isNetworkError());
    EXPECT_EQ(req->responseCode(), 401);
    auto answer = nlohmann::json::parse(req->downloadHandler().text(), nullptr, false);
    EXPECT_EQ(answer.value("error_code", 0), 40100);
    EXPECT_FLOAT_EQ(req->uploadProgress(), 1.0f);
    // A 24-character piece is searched for, so a log line that shortened the value would still be
    // caught. The next check leaves out the "Basic" word and the padding for the same reason.
    EXPECT_FALSE(log.Contains(headers.appId.substr(0, 24)));
    EXPECT_FALSE(log.Contains("d3Jvbmc6Y3JlZGVudGlhbA"));
}

TEST_F(WebRequestTest, GetsTextAndBytes) {
    auto text = WebRequest::Get(Url("/assets/hello.txt"))->SendWebRequest();
    // Started before the first has finished, so the two transfers overlap and must not mix their
    // data.
    auto bytes = WebRequest::Get(Url("/assets/bytes.bin"))->SendWebRequest();
    EXPECT_FLOAT_EQ(bytes->downloadProgress(), 0.0f);
    ASSERT_TRUE(RunUntilDone(text));
    ASSERT_TRUE(RunUntilDone(bytes));

    EXPECT_EQ(text->result(), WebRequest::Result::Success);
    EXPECT_EQ(text->responseCode(), 200);
    EXPECT_EQ(text->error(), "");
    EXPECT_EQ(text->downloadHandler().text(), "こんにちは, Lumora\n");
    // rfind with position 0 tests for a prefix, which leaves room for a charset after the type.
    EXPECT_EQ(text->GetResponseHeader("content-type").rfind("text/plain", 0), 0u);

    // 256 repeats of 256 values make the 65536 bytes expected below.
    EXPECT_EQ(bytes->downloadHandler().data(), AllByteValues(256));
    EXPECT_EQ(bytes->downloadHandler().bytes().size(), 65536u);
    EXPECT_EQ(bytes->downloadedBytes(), 65536u);
    EXPECT_FLOAT_EQ(bytes->downloadProgress(), 1.0f);

    // A missing file still gets an answer, so it shows as an HTTP error with its status.
    auto missing = WebRequest::Get(Url("/assets/nothing-here.txt"))->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(missing));
    EXPECT_TRUE(missing->isHttpError());
    EXPECT_EQ(missing->responseCode(), 404);
}

TEST_F(WebRequestTest, TimesOutWhenTheServerNeverAnswers) {
    server->Control({{"no_answer", true}});
    auto req = ApiPost(R"({"user_info":{}})");
    req->SetTimeout(1);
    req->SendWebRequest();
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunUntilDone(req, 10));
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The lower bound proves that the one-second limit ended the request and not an early failure;
    // the tenth below it allows for timer inaccuracy. The upper bound stays well under the 10
    // seconds the loop would wait.
    EXPECT_GE(took, 0.9);
    EXPECT_LT(took, 5.0);
    EXPECT_TRUE(req->isNetworkError());
    EXPECT_FALSE(req->isHttpError());
    // No status line ever arrived, so there is no code to report.
    EXPECT_EQ(req->responseCode(), 0);
    EXPECT_NE(req->error().find("timed out"), std::string::npos) << req->error();
}

TEST_F(WebRequestTest, Http500IsAnHttpErrorWithTheBody) {
    server->Control({{"http_status", 500}});
    auto req = ApiPost(R"({"user_info":{}})")->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(req));
    EXPECT_TRUE(req->isHttpError());
    EXPECT_FALSE(req->isNetworkError());
    EXPECT_EQ(req->responseCode(), 500);
    // An error status does not discard the body; games read the server's explanation from it.
    EXPECT_EQ(req->downloadHandler().text(), "HTTP 500");
    EXPECT_NE(req->error().find("500"), std::string::npos) << req->error();
}

TEST_F(WebRequestTest, RefusedConnectionIsANetworkError) {
    int port = ClosedPort();
    auto req = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x")->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(req));
    EXPECT_TRUE(req->isNetworkError());
    EXPECT_EQ(req->responseCode(), 0);
    EXPECT_FALSE(req->error().empty());
}

TEST_F(WebRequestTest, FailuresSayWhatHappened) {
    const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x";
    auto refused = WebRequest::Get(refusedUrl)->SendWebRequest();
    // The switch leaves asset paths answering: the requests for them below still expect a 404, a
    // body that is no picture, and a success.
    server->Control({{"no_answer", true}});
    auto slow = ApiPost(R"({"user_info":{}})");
    slow->SetTimeout(1);
    slow->SendWebRequest();
    auto notNamed = WebRequest::Get("http://localhost:" + std::to_string(server->port()) + "/x")->SendWebRequest();
    auto missing = WebRequest::Get(Url("/assets/nothing-here.txt"))->SendWebRequest();
    auto junk = WebRequest::GetTexture(Url("/assets/not-a-picture.png"))->SendWebRequest();
    auto fine = WebRequest::Get(Url("/assets/hello.txt"))->SendWebRequest();
    // All six are started before the first wait, so each must keep its own failure while the
    // others end in different ways.
    const std::pair<std::shared_ptr<WebRequest>, WebRequest::Failure> cases[] = {
        {refused, WebRequest::Failure::CannotConnect}, {slow, WebRequest::Failure::TimedOut},
        {notNamed, WebRequest::Failure::NotAllowed},   {missing, WebRequest::Failure::HttpStatus},
        {junk, WebRequest::Failure::BadData},          {fine, WebRequest::Failure::None},
    };
    for (const auto& [req, failure] : cases) {
        ASSERT_TRUE(RunUntilDone(req)) << req->url();
        EXPECT_EQ(req->failure(), failure) << req->url() << ": " << req->error();
    }
}

// Earlier requests leave a kept-alive connection behind; the server drops the next
// request without a word. Reusing that connection would let libcurl send the POST again
// on a new one by itself.
TEST_F(WebRequestTest, APostOnADroppedConnectionFailsAndIsNotSentAgain) {
    auto first = ApiPost(R"({"user_info":{}})")->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(first));
    ASSERT_EQ(first->responseCode(), 200);
    // Leaves a further open connection, this time from a GET, that a following POST could be
    // tempted to reuse.
    auto warmGet = WebRequest::Get(Url("/assets/hello.txt"))->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(warmGet));

    server->Control({{"drop", true}});
    auto second = ApiPost(R"({"user_info":{}})")->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(second));
    EXPECT_TRUE(second->isNetworkError());
    EXPECT_EQ(second->failure(), WebRequest::Failure::ConnectionLost) << second->error();
    auto log = server->RequestsTo("/v12/api/exec");
    // One entry for the first POST and one for the dropped one. A silent resend would make it
    // three and could carry out the same command twice.
    ASSERT_EQ(log.size(), 2u) << "the dropped request reached the server again";
    EXPECT_EQ(log[1]["answer"]["dropped"], true);
}

TEST_F(WebRequestTest, AnAnswerPastItsLimitIsRefused) {
    LogCapture log;
    auto capped = WebRequest::Get(Url("/assets/bytes.bin"));
    // The file has 65536 bytes, so the two limits sit on either side of the boundary: one byte
    // less refuses it, the exact size passes.
    capped->SetMaxResponseBytes(65535);
    capped->SendWebRequest();
    auto exact = WebRequest::Get(Url("/assets/bytes.bin"));
    exact->SetMaxResponseBytes(65536);
    exact->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(capped));
    ASSERT_TRUE(RunUntilDone(exact));
    EXPECT_TRUE(capped->isNetworkError());
    EXPECT_EQ(capped->failure(), WebRequest::Failure::TooLarge);
    // A refused answer leaves nothing behind, so a caller cannot mistake the first part for the
    // whole.
    EXPECT_TRUE(capped->downloadHandler().data().empty());
    EXPECT_EQ(exact->result(), WebRequest::Result::Success) << exact->error();
    EXPECT_EQ(exact->downloadHandler().data().size(), 65536u);
    EXPECT_EQ(WebRequest::Get(Url("/x"))->maxResponseBytes(), WebRequest::kDefaultMaxResponseBytes);

    // An answer that announces no length and never ends stops at the limit.
    EndlessServer endless;
    auto req = WebRequest::Get(endless.url());
    // 1 << 20 is 1048576, the number the log line below must name. Here the limit has to act on
    // bytes received, as no length was announced.
    req->SetMaxResponseBytes(1 << 20);
    req->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(req, 20));
    EXPECT_EQ(req->failure(), WebRequest::Failure::TooLarge) << req->error();
    EXPECT_LE(req->downloadHandler().data().size(), 1u << 20);
    EXPECT_TRUE(log.Contains("larger than 1048576 bytes"));
}

TEST_F(WebRequestTest, AbortEndsTheRequestAtOnce) {
    server->Control({{"no_answer", true}});
    auto req = ApiPost(R"({"user_info":{}})");
    int callbacks = 0;
    req->OnCompleted([&](WebRequest&) { ++callbacks; });
    req->SendWebRequest();
    // Runs frames until the server has logged the request, so the abort hits one that is already
    // waiting for its answer. The count of 500 bounds the loop.
    for (int i = 0; i < 500 && server->RequestsTo("/v12/api/exec").empty(); ++i) {
        Frames(1);
        WebRequest::WaitForActivity(10);
    }
    ASSERT_EQ(server->RequestsTo("/v12/api/exec").size(), 1u);
    ASSERT_FALSE(req->isDone());
    req->Abort();
    // Checked without running another frame: Abort finishes the request and calls back before it
    // returns.
    EXPECT_TRUE(req->isDone());
    EXPECT_TRUE(req->isNetworkError());
    EXPECT_EQ(req->error(), "Request aborted");
    EXPECT_EQ(callbacks, 1);
    // Further frames give a leftover transfer the chance to complete the request a second time;
    // the count must stay at 1.
    Frames(5);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(WebRequest::activeCount(), 0);
}

TEST_F(WebRequestTest, ShutdownEndsRequestsWithoutCallingBack) {
    server->Control({{"no_answer", true}});
    auto req = ApiPost(R"({"user_info":{}})");
    bool called = false;
    req->OnCompleted([&](WebRequest&) { called = true; });
    req->SendWebRequest();
    // Gives the request time to start, so that the shutdown meets one in progress.
    Frames(2);
    StopEngine();
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(req->error(), "Request aborted");
    // Unlike Abort, stopping the engine does not call back, since the objects a callback captured
    // may already be gone by then.
    EXPECT_FALSE(called);
    EXPECT_EQ(WebRequest::activeCount(), 0);
}

TEST_F(WebRequestTest, AnAddressTheSettingsDoNotNameIsNeverContacted) {
    LogCapture log;
    // The fake server itself, but under a name the settings do not give.
    auto req = WebRequest::Get("http://localhost:" + std::to_string(server->port()) + "/assets/hello.txt");
    req->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(req));
    EXPECT_TRUE(req->isNetworkError());
    // The refusal is reported through the request like other failures, so callers need no separate
    // path for it.
    EXPECT_EQ(req->error().rfind("Refused address", 0), 0u) << req->error();
    EXPECT_TRUE(log.Contains("not named in the settings"));
    // The name would have reached this very server, so an empty log shows that the refusal came
    // before any contact.
    EXPECT_TRUE(server->RequestLog().empty());
}

TEST_F(WebRequestTest, AddressPolicy) {
    Settings::Set("servers.StagingServer.api", "https://staging.example.com");
    Settings::Set("servers.StagingServer.web", "http://web.example.com/pages");
    Settings::Set("allowedHosts", nlohmann::json::array({"cdn.example.com"}));
    Settings::Set("testHosts", nlohmann::json::array({"10.20.0.7"}));
    struct Case {
        std::string url;
        std::string refusal;  // a fragment of the reason, "" = allowed, "*" = any reason
    };
    const Case cases[] = {
        {server->baseUrl() + "/v12/api/exec", ""},
        {"https://staging.example.com/v12/api/exec", ""},
        {"https://STAGING.example.com/x", ""},
        {"https://cdn.example.com/bundles/a", ""},
        {"http://10.20.0.7:8080/x", ""},  // a test host: plain HTTP allowed
        {"http://staging.example.com/x", "needs HTTPS"},
        {"http://web.example.com/pages", "needs HTTPS"},  // named, but not loopback
        {"https://evil.example.net/", "not named"},
        {"https://staging.example.com.evil.net/", "not named"},
        {"http://127.0.0.2/x", "not named"},
        {"ftp://127.0.0.1/x", "scheme"},
        {"file:///etc/passwd", "*"},
        {"staging.example.com/x", "not a valid address"},
        {"", "not a valid address"},
    };
    for (const auto& c : cases) {
        // An empty reason means the address is allowed.
        std::string why = NetPolicy::Refusal(c.url);
        if (c.refusal.empty()) EXPECT_EQ(why, "") << c.url;
        else if (c.refusal == "*") EXPECT_NE(why, "") << c.url;
        else EXPECT_NE(why.find(c.refusal), std::string::npos) << c.url << " -> '" << why << "'";
    }
    for (const char* h : {"127.0.0.1", "127.255.0.9", "localhost", "::1", "LOCALHOST"})
        EXPECT_TRUE(NetPolicy::IsLoopbackHost(h)) << h;
    for (const char* h : {"128.0.0.1", "10.0.0.1", "localhost.example.com", "::2", ""})
        EXPECT_FALSE(NetPolicy::IsLoopbackHost(h)) << h;
    // User name, password, query and fragment are dropped, as they may carry secrets; port and
    // path stay, so a log line still tells which call it was.
    EXPECT_EQ(NetPolicy::Redact("https://user:pw@staging.example.com:8443/a/b?token=x#f"),
              "https://staging.example.com:8443/a/b");
}

TEST_F(WebRequestTest, HeaderWithALineBreakIsRefusedAndTheRequestFails) {
    LogCapture log;
    auto req = WebRequest::Get(Url("/assets/hello.txt"));
    // Sent as it stands, the line break would end this header and start one of the value's own
    // making.
    req->SetRequestHeader("App-Token", "123\r\nX-Injected: 1");
    req->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(req));
    // The request fails as a whole; going out without the header would hide the mistake from the
    // caller.
    EXPECT_TRUE(req->isNetworkError());
    EXPECT_TRUE(log.Contains("App-Token"));
    // The log names the header but not its value, which may be a secret.
    EXPECT_FALSE(log.Contains("X-Injected"));
    EXPECT_TRUE(server->RequestLog().empty());
}

TEST_F(WebRequestTest, TexturesAreDecoded) {
    auto png = WebRequest::GetTexture(Url("/assets/pixel.png"))->SendWebRequest();
    auto junk = WebRequest::GetTexture(Url("/assets/not-a-picture.png"))->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(png));
    ASSERT_TRUE(RunUntilDone(junk));
    ASSERT_EQ(png->result(), WebRequest::Result::Success) << png->error();
    const auto& s = png->downloadHandler().surface();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 3);
    EXPECT_EQ(s->h, 2);
    // Reads the first pixel byte by byte in the order red, green, blue, as the picture was filled.
    const auto* px = static_cast<const std::uint8_t*>(s->pixels);
    EXPECT_EQ(px[0], 10);
    EXPECT_EQ(px[1], 200);
    EXPECT_EQ(px[2], 30);
    const auto& texture = png->downloadHandler().texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    // The texture is named after the file in the address, without folder or extension.
    EXPECT_EQ(texture->name, "pixel");
    EXPECT_EQ(junk->result(), WebRequest::Result::DataProcessingError);
    // Data that cannot be decoded counts as a network error for callers, although the server
    // answered normally.
    EXPECT_TRUE(junk->isNetworkError());
    EXPECT_EQ(junk->downloadHandler().surface(), nullptr);
}

// Downloads pass the same gate as every other picture: the signature names the format and
// the header's size is checked before any decoder runs; a refusal is a failed download.
TEST_F(WebRequestTest, HostilePicturesAreRefusedBeforeDecoding) {
    const struct Case {
        const char* path;
        const char* reason;
    } cases[] = {
        {"/assets/hostile-png.png", "PNG of 16384x32800 pixels is larger than 4096 on a side"},
        {"/assets/hostile-svg.png", "not a PNG or JPEG picture"},
        {"/assets/hostile-xcf.png", "not a PNG or JPEG picture"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so a message from an earlier one cannot satisfy the
        // check.
        LogCapture log;
        auto req = WebRequest::GetTexture(Url(c.path))->SendWebRequest();
        ASSERT_TRUE(RunUntilDone(req)) << c.path;
        EXPECT_EQ(req->result(), WebRequest::Result::DataProcessingError) << c.path;
        EXPECT_EQ(req->failure(), WebRequest::Failure::BadData) << c.path;
        EXPECT_NE(req->error().find(c.reason), std::string::npos) << c.path << ": " << req->error();
        EXPECT_EQ(req->downloadHandler().surface(), nullptr);
        EXPECT_EQ(req->downloadHandler().texture(), nullptr);
        EXPECT_TRUE(log.Contains(std::string("cannot decode ") + server->baseUrl() + c.path)) << log.Text();
    }
}

// StartCoroutine is called on a component, so the test needs a concrete Behaviour, even one that
// does nothing.
class Waiter : public Behaviour {};

TEST_F(WebRequestTest, RoutinesAwaitRequests) {
    auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
    std::string seen;
    int resumedAt = -1;
    std::shared_ptr<WebRequest> req;
    // The coroutine reads its captures through the lambda object, so the lambda is kept in a
    // variable that outlives the routine; a temporary would be gone at the first resume.
    auto body = [&]() -> Routine {
        req = WebRequest::Get(Url("/assets/hello.txt"));
        co_await req->SendWebRequest();
        resumedAt = Time::frameCount();
        seen = req->downloadHandler().text();
    };
    waiter->StartCoroutine(body());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for the routine to resume and not for the request to be done, because the lines after
    // co_await may run later than the request ends.
    while (resumedAt < 0 && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        WebRequest::WaitForActivity(20);
    }
    EXPECT_EQ(seen, "こんにちは, Lumora\n");
    ASSERT_TRUE(req && req->isDone());
    // Still -1 if the routine never resumed; a positive frame number shows that it went on in a
    // later frame.
    EXPECT_GT(resumedAt, 0);
    EXPECT_EQ(std::string(req->waitKind()), "WebRequest");
}

}  // namespace
