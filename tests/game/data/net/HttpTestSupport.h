#pragma once
// A headless engine that talks to the fake server as the DebugServer type, with the
// test secrets loaded and the request layer's dialogs answered by the test.
#include "engine/core/Settings.h"
#include "engine/net/WebRequest.h"
#include "game/data/net/ApiDataManager.h"
#include "game/data/net/HTTP.h"
#include "game/data/net/RequestPrompts.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "tests/support/FakeServer.h"
#include "tests/support/HeadlessTest.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

class ServerTest : public HeadlessTest {
protected:
    struct Shown {
        RequestPrompt prompt;
        BoolParameterDel close;
    };

    static void SetUpTestSuite() { server = new lumora_test::FakeServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(server->running()) << server->startError();
        // A quarter second per frame: 15 s of engine time pass in 60 frames.
        StartEngine(0.25f);
        server->Reset();
        std::ifstream in(std::string(LUMORA_CONFIG_DIR) + "/test-secrets.json");
        std::stringstream ss;
        ss << in.rdbuf();
        auto secrets = nlohmann::json::parse(ss.str());
        for (auto& [k, v] : secrets.items())
            if (k != "_comment") engine::Settings::Set(k, v);
        engine::Settings::Set("servers.DebugServer.api", server->baseUrl());
        DataManager::Instance()->ServerType = ServerType::DebugServer;
        HTTP::Instance();
        prompts.clear();
        answerYesNo = false;
        holdOk = false;
        RequestPrompts::SetOpener([this](const RequestPrompt& p, BoolParameterDel onClosed) {
            prompts.push_back({p, onClosed});
            RequestPrompts::Opened o;
            o.result = RequestPrompts::OpenResult::Opened;
            if (p.yesNo) onClosed(answerYesNo);
            else if (!holdOk) onClosed(true);
            return o;
        });
    }
    void TearDown() override { StopEngine(); }

    // Frames until pred holds; each frame waits a little for network activity. Bounded
    // by the wall clock.
    static bool RunUntil(const std::function<bool()>& pred, double seconds = 20) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            engine::WebRequest::WaitForActivity(20);
        }
        return true;
    }
    // Frames until no packet is busy, every answer has been handed out and no prompt waits.
    static bool Settle(double seconds = 20) {
        Frames(1);
        return RunUntil(
            [] {
                return !HTTP::IsAnyPacketBusy() && !ApiDataManager::Instance()->IsBusy() &&
                       RequestPrompts::PendingCount() == 0;
            },
            seconds);
    }
    static bool WentToTitle() {
        SceneSwitch* sw = SceneSwitch::Instance();
        return sw->nextSceneID == SceneSwitch::SceneID::Title;
    }
    static void ResetScene() {
        SceneSwitch* sw = SceneSwitch::Instance();
        sw->isSceneChanging = false;
        sw->nextSceneID = SceneSwitch::SceneID::Map;
    }
    // The command lists of the API requests the server received, in order.
    static std::vector<std::vector<std::string>> Batches() {
        std::vector<std::vector<std::string>> out;
        for (auto& e : server->RequestsTo("/v12/")) out.push_back(e["commands"].get<std::vector<std::string>>());
        return out;
    }
    static bool Sent(const std::string& command) {
        for (auto& b : Batches())
            for (auto& c : b)
                if (c == command) return true;
        return false;
    }
    static int CountSent(const std::string& command) {
        int n = 0;
        for (auto& b : Batches())
            for (auto& c : b) n += c == command;
        return n;
    }

    static inline lumora_test::FakeServer* server = nullptr;
    std::vector<Shown> prompts;
    bool answerYesNo = false;
    bool holdOk = false;
};
