#pragma once
// A headless engine that talks to the fake server as the DebugServer type, with the
// test secrets loaded and the request layer's dialogs answered by the test; and what the
// request tests share: new players, the server's log of what was sent, the store.
#include "engine/core/Settings.h"
#include "engine/net/WebRequest.h"
#include "game/data/net/ApiDataManager.h"
#include "game/data/net/HTTP.h"
#include "game/data/net/RequestPrompts.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/requests/TitleInitData.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/EventManager.h"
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
    void TearDown() override {
        EventManager::Instance()->RemoveListener(&ServerTest::OnUpdate);
        StopEngine();
    }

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

    // The API requests' parameter objects: the last request's, or the last one sent to
    // command (null when none was).
    static nlohmann::json LastParams() { return Request()["params"]; }
    static nlohmann::json LastParams(const std::string& command) {
        auto log = server->RequestsTo("/v12/");
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if ((*it)["params"].contains(command)) return (*it)["params"][command];
        return nullptr;
    }
    // The n-th API request from the end (1 = the last), as the server logged it; null
    // when there were fewer.
    static nlohmann::json Request(int fromEnd = 1) {
        auto log = server->RequestsTo("/v12/");
        return log.size() >= static_cast<size_t>(fromEnd) ? log[log.size() - fromEnd] : nlohmann::json();
    }
    static std::vector<std::string> LastBatch() {
        auto b = Batches();
        return b.empty() ? std::vector<std::string>{} : b.back();
    }
    // The next answer fails with errorCode and may not be retried; only command's when one
    // is named.
    static void FailNext(int errorCode, const std::string& command = {}) {
        nlohmann::json o = {{"retry", 2}, {"error_code", errorCode}};
        if (!command.empty()) o["command"] = command;
        server->Control(o);
    }

    // A new player on this device (the title data stored, as the sign-up stores it).
    void SignUp(int sex = 1) {
        bool done = false;
        Connections().CreateNewUser(sex, [&](std::shared_ptr<UserInit> u, bool e) {
            EXPECT_FALSE(e);
            EXPECT_TRUE(u && !u->user_id.empty());
            done = true;
        });
        ASSERT_TRUE(RunUntil([&] { return done; }));
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(DM()->IsDataExist<TitleInitData>());
        updates.clear();
    }
    // A new player whose user record is stored as the login stores it.
    void SignUpAndLoadUser(int sex = 1) {
        bool done = false;
        Connections().CreateNewUser(sex, [&](std::shared_ptr<UserInit>, bool) {
            Connections().GetUserInfo([&](std::shared_ptr<UserInfo> u, bool) {
                DM()->UpdateData<UserInfo>(ApiDefine::user_info, u);
                done = true;
            }, false);
        });
        ASSERT_TRUE(RunUntil([&] { return done; }));
        ASSERT_TRUE(Settle());
        updates.clear();
    }

    static DataManager* DM() { return DataManager::Instance(); }
    static std::shared_ptr<UserInfo> User() { return DM()->GetData<UserInfo>(); }
    // How many of the item the stored item list holds; -1 without a list or a row.
    static int ItemCount(int id) {
        if (!DM()->IsListExist<PlayerItem>()) return -1;
        auto items = DM()->GetDataList<PlayerItem>();
        for (auto& i : *items)
            if (i->obj_id == id) return i->obj_value;
        return -1;
    }
    // The pending tutorials as the login would have stored them.
    static void Pending(std::vector<int> ids) {
        auto status = std::make_shared<TutorialStatusData>();
        status->status = std::move(ids);
        DM()->SetData<TutorialStatusData>(status);
    }

    // For suites that watch the store's announcements, called in their SetUp: from then
    // on updates gets every update event but the server clock's (every answer moves it).
    // A sign-up clears it.
    static void RecordUpdates() {
        updates.clear();
        EventManager::Instance()->AddListener(&ServerTest::OnUpdate);
    }
    static void OnUpdate(const DataUpdateEventArgs& e) {
        if (e.Api != ApiDefine::update_server_time) updates.push_back(e.Api);
    }
    static inline std::vector<ApiDefine> updates;

    static inline lumora_test::FakeServer* server = nullptr;
    std::vector<Shown> prompts;
    bool answerYesNo = false;
    bool holdOk = false;
};
