#pragma once
// Support for the asset tests: a headless engine whose data and cache folders survive a
// restart (a second start of the game), the fake server serving a bundle folder, bundle
// sets written in the test, and the prompts and dialogs answered by the test.
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/BundleCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Files.h"
#include "game/data/assets/AssetBundleProcessor.h"
#include "game/data/assets/AssetErrorDialog.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/store/DataManager.h"
#include "support/FakeServer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace asset_test {

struct TestBundle {
    std::string name;
    std::map<std::string, std::string> assets;  // asset name -> bytes
    std::vector<std::string> dependencies;
};

inline std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Writes the bundles and their manifest (in the given order) into folder; the sizes by name.
inline std::map<std::string, int> WriteBundleSet(const std::string& folder, const std::vector<TestBundle>& bundles) {
    std::map<std::string, int> sizes;
    engine::AssetBundleManifest manifest;
    for (const auto& b : bundles) {
        engine::AssetBundleWriter w(b.name);
        for (const auto& d : b.dependencies) w.AddDependency(d);
        for (const auto& [name, bytes] : b.assets) EXPECT_TRUE(w.AddAsset(name, bytes)) << name;
        const std::string path = folder + "/" + b.name;
        std::string why;
        EXPECT_TRUE(w.Write(path, &why)) << why;
        auto bytes = engine::ReadFile(path);
        engine::AssetBundleMeta meta;
        meta.bundleName = b.name;
        meta.hash = engine::Hash128::Compute(bytes ? *bytes : "").ToString();
        meta.byteSize = bytes ? static_cast<int>(bytes->size()) : 0;
        meta.dependenciesRecursive = b.dependencies;
        sizes[b.name] = meta.byteSize;
        manifest.metas.push_back(std::move(meta));
    }
    EXPECT_TRUE(engine::WriteFileAtomic(folder + "/original_dl.manifest", manifest.ToJson()));
    return sizes;
}

// The master-data bundle made from the built-in tables, less the ones named in skip.
inline TestBundle MasterBundle(const std::vector<std::string>& skip = {}) {
    TestBundle b{"assets/resources/gamemasterdata_ja.cat_asset.0", {}, {}};
    for (const auto& t : DataManager::GetMasterDataList()) {
        const std::string table(t.name);
        if (std::find(skip.begin(), skip.end(), table) != skip.end()) continue;
        auto text = engine::ReadFile(std::string(LUMORA_RESOURCE_DIR) + "/GameMasterData_ja/" + table + ".json");
        EXPECT_TRUE(text) << table;
        b.assets["assets/resources/gamemasterdata_ja/" + Lower(table) + ".bytes"] = text ? *text : "";
    }
    return b;
}

// A 2 x 2 PNG of one colour (r in 0..255 makes distinct files).
std::string Png(int r, int w = 2, int h = 2);
// A picture that does not compress to almost nothing (the image cache keeps PNGs from 123 bytes).
std::string NoisyPng(int w, int h, unsigned seed = 7);

class AssetFlowTest : public ::testing::Test {
protected:
    std::string root;
    std::string served;  // the folder the fake server serves under /assets/
    std::unique_ptr<lumora_test::FakeServer> server;
    std::string assetMode = "Server_AssetBundle";

    // What the test saw.
    struct Prompt {
        std::string title, text;
        NoParameterDel close;
    };
    std::vector<Prompt> prompts;
    std::vector<Prompt> dialogs;
    std::vector<std::string> statusTexts;
    std::vector<float> percents;
    bool sliderShown = false;

    void SetUp() override {
        char tmpl[] = "/tmp/lumora-assets-XXXXXX";
        const char* dir = mkdtemp(tmpl);
        ASSERT_NE(dir, nullptr);
        root = dir;
        served = root + "/served";
        std::filesystem::create_directories(served);
    }
    void TearDown() override {
        StopEngine();
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void StartServer(const std::string& folder) {
        server = std::make_unique<lumora_test::FakeServer>(std::vector<std::string>{"--assets", folder});
        ASSERT_TRUE(server->running()) << server->startError();
        if (engineUp_) engine::Settings::Set("servers.DebugServer.asset", server->baseUrl() + "/assets");
    }

    void StartEngine() {
        engine::EngineConfig c;
        c.headless = true;
        c.fixedDt = 0.1f;
        c.dataDir = root + "/data";
        c.cacheDir = root + "/cache";
        nlohmann::json settings = {{"serverType", "DebugServer"}, {"assetMode", assetMode}};
        settings["servers"]["DebugServer"]["asset"] = server ? server->baseUrl() + "/assets" : "http://127.0.0.1:9/assets";
        settings["servers"]["DebugServer"]["api"] = "http://127.0.0.1:9";
        engine::Settings::LoadFromJson(settings);
        std::string error;
        ASSERT_TRUE(engine::Engine::Init(c, &error)) << error;
        engineUp_ = true;
        DataManager::Instance()->Init();
        AssetLoader::Instance()->Init();
        AssetLoader::OpenSizePrompt = [this](const std::string& title, const std::string& text, NoParameterDel close) {
            prompts.push_back({title, text, std::move(close)});
            return true;
        };
        AssetLoader::FindLoadingWindow = [this] {
            AssetLoader::DownloadView v;
            v.SetLoadingText = [this](const std::string& t) { statusTexts.push_back(t); };
            v.SetLoadingPercent = [this](float p) { percents.push_back(p); };
            v.EnableSlider = [this](bool on) { sliderShown = on; };
            return v;
        };
        AssetErrorDialog::Override = [this](const std::string& title, const std::string& text, NoParameterDel close) {
            dialogs.push_back({title, text, std::move(close)});
            return true;
        };
    }

    void StopEngine() {
        if (!engineUp_) return;
        AssetLoader::OpenSizePrompt = nullptr;
        AssetLoader::FindLoadingWindow = nullptr;
        AssetErrorDialog::Override = nullptr;
        engine::Engine::Shutdown();
        engine::Settings::Clear();
        engineUp_ = false;
    }

    // A second start of the game on the same device.
    void Restart() {
        StopEngine();
        prompts.clear();
        dialogs.clear();
        statusTexts.clear();
        percents.clear();
        sliderShown = false;
        StartEngine();
    }

    static bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine::Engine::StepFrames(1);
            engine::WebRequest::WaitForActivity(5);
        }
        return true;
    }
    static void Frames(int n) { engine::Engine::StepFrames(n); }

    // Starts the loading scene's download routine; *finished turns true when it calls back.
    std::shared_ptr<bool> StartDownload() {
        auto finished = std::make_shared<bool>(false);
        AssetLoader* loader = AssetLoader::Instance();
        loader->StartCoroutine(loader->AssetBundleDL([finished] { *finished = true; }));
        return finished;
    }

    // Answers the size prompt once it is shown; false when it never came.
    bool AnswerPrompt() {
        if (!RunUntil([this] { return !prompts.empty(); })) return false;
        prompts.back().close();
        return true;
    }

    std::vector<std::string> BundleRequests(const std::string& version) {
        std::vector<std::string> out;
        const std::string prefix = "/assets/" + version + "/Android_ja/";
        for (auto& e : server->RequestsTo(prefix)) {
            std::string p = e.value("path", "").substr(prefix.size());
            if (p != "original_dl.manifest") out.push_back(p);
        }
        return out;
    }

    static AssetBundleProcessor* Processor() { return AssetBundleProcessor::Instance(); }

private:
    bool engineUp_ = false;
};

}  // namespace asset_test
