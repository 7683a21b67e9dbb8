#pragma once
// Runs tests/fake_server/server.py for a test: starts it as a child process, reads its
// "LISTENING <port>" line, talks to its /control endpoint, and stops it when destroyed.
// The control calls use libcurl directly, not the engine's web requests, so a fault in
// those cannot hide itself.
#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Guid.h"
#include "engine/crypto/Hash.h"
#include "engine/crypto/Random.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace lumora_test {

// Headers that pass the server's identity checks, made the way the client makes them
// from the test secrets (config/test-secrets.json): "App-Id" for a device of its own and
// "App-Token" for the batch's command numbers. The token's time part is a fixed moment,
// so tell the server {"settings": {"token_window_s": null}} first.
struct ApiHeaders {
    std::string appId;
    std::string appToken;
    std::string uuid;
};

inline ApiHeaders MakeApiHeaders(const std::vector<int>& commandNumbers, std::string uuid = {}) {
    namespace c = engine::crypto;
    std::ifstream in(std::string(LUMORA_CONFIG_DIR) + "/test-secrets.json");
    std::stringstream ss;
    ss << in.rdbuf();
    auto secrets = nlohmann::json::parse(ss.str(), nullptr, false);
    ApiHeaders h;
    if (!secrets.is_object()) return h;
    h.uuid = uuid.empty() ? c::NewGuid() : uuid;
    const auto& pair = secrets["appIdKeys"][0];
    const std::string key = pair["hashKey"].get<std::string>();
    const std::string index = pair["indexKey"].get<std::string>();
    const std::string salt = secrets["hashKeyAppId"].get<std::string>();
    auto iv = c::RandomBytes(16);
    auto cipher = c::AesCbcEncrypt(c::AsBytes(key), iv, c::AsBytes(h.uuid));
    h.appId = c::Base64Encode(*cipher) + "," + c::Base64Encode(iv) + "," +
              c::Base64Encode(c::Sha512(c::AsBytes(h.uuid + salt))) + "," + c::Base64Encode(index) +
              ",2.Linux 6.1,1.0.0,Linux 6.1,Test PC";
    std::int64_t hash = 0;
    for (int n : commandNumbers) hash = hash * 1000 + n;
    std::string digits = std::to_string(hash);
    if (digits.size() < 12) digits.insert(0, 12 - digits.size(), '0');
    h.appToken = "1556712000000000" + digits;
    return h;
}

class FakeServer {
public:
    // Extra command-line options, e.g. {"--assets", dir}.
    explicit FakeServer(std::vector<std::string> options = {}) { Start(std::move(options)); }
    ~FakeServer() { Stop(); }
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    const std::string& startError() const { return error_; }

    // POST /control with one override; the server's answer.
    nlohmann::json Control(const nlohmann::json& override) { return Call("POST", "/control", override.dump()); }
    void Reset() { Call("POST", "/control/reset", "{}"); }
    // GET /control/log: one entry per API or asset request.
    nlohmann::json RequestLog() { return Call("GET", "/control/log", ""); }
    // Log entries whose path starts with prefix.
    std::vector<nlohmann::json> RequestsTo(const std::string& prefix) {
        std::vector<nlohmann::json> out;
        auto log = RequestLog();
        if (!log.is_array()) return out;
        for (auto& e : log)
            if (e.value("path", "").rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

    void Stop() {
        if (pid_ <= 0) return;
        if (stdinWrite_ >= 0) ::close(stdinWrite_);  // the server also stops when stdin closes
        stdinWrite_ = -1;
        ::kill(pid_, SIGTERM);
        int status = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            ::usleep(10000);
        }
        pid_ = -1;
        port_ = 0;
        if (stdoutRead_ >= 0) ::close(stdoutRead_);
        stdoutRead_ = -1;
    }

private:
    void Start(std::vector<std::string> options) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
            error_ = "pipe failed";
            return;
        }
        std::vector<std::string> args = {"python3", LUMORA_FAKE_SERVER};
        for (auto& o : options) args.push_back(std::move(o));
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        int rc = ::posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        stdinWrite_ = in[1];
        stdoutRead_ = out[0];
        if (rc != 0) {
            pid_ = -1;
            error_ = std::string("cannot start python3: ") + std::strerror(rc);
            return;
        }
        // Bounded wait for the one line that tells the port.
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{stdoutRead_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buf[256];
            ssize_t n = ::read(stdoutRead_, buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<size_t>(n));
        }
        if (line.rfind("LISTENING ", 0) != 0) {
            error_ = "the fake server did not start: '" + line + "'";
            Stop();
            return;
        }
        port_ = std::stoi(line.substr(10));
    }

    static size_t Collect(char* data, size_t size, size_t count, void* user) {
        static_cast<std::string*>(user)->append(data, size * count);
        return size * count;
    }

    nlohmann::json Call(const std::string& method, const std::string& path, const std::string& body) {
        if (!running()) return nullptr;
        CURL* c = curl_easy_init();
        if (!c) return nullptr;
        std::string url = baseUrl() + path, answer;
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(c, CURLOPT_TIMEOUT, 10L);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
        if (method == "POST") {
            curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
            curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, body.c_str());
        }
        CURLcode rc = curl_easy_perform(c);
        curl_slist_free_all(headers);
        curl_easy_cleanup(c);
        if (rc != CURLE_OK) return nullptr;
        return nlohmann::json::parse(answer, nullptr, false);
    }

    pid_t pid_ = -1;
    int port_ = 0;
    int stdinWrite_ = -1;
    int stdoutRead_ = -1;
    std::string error_;
};

}  // namespace lumora_test
