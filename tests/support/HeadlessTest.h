/*
 * Gives a test a headless engine that starts in SetUp and stops in TearDown, with data and cache
 * folders under a new temporary folder. Settings are loaded before the engine starts and cleared
 * after it shuts down; the folder is deleted last, once the engine is done with it.
 */
#pragma once
// A headless engine per test, with its own data folder.
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(); }
    void TearDown() override { StopEngine(); }

    void StartEngine(float fixedDt = 0.1f) {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/lumora-test-XXXXXX";
        const char* dir = mkdtemp(tmpl);
        ASSERT_NE(dir, nullptr);
        dataDir_ = dir;
        engine::EngineConfig c;
        c.headless = true;
        c.fixedDt = fixedDt;
        c.dataDir = dataDir_ + "/data";
        c.cacheDir = dataDir_ + "/cache";
        engine::Settings::LoadFromJson({{"serverType", "Local"}, {"assetMode", "Local_Resources"}});
        std::string error;
        ASSERT_TRUE(engine::Engine::Init(c, &error)) << error;
    }

    void StopEngine() {
        engine::Engine::Shutdown();
        engine::Settings::Clear();
        // With an error code, a failed delete does not throw out of the teardown.
        std::error_code ec;
        // The name is empty when no folder was made.
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
        dataDir_.clear();
    }

    static void Frames(int n) { engine::Engine::StepFrames(n); }
    // A finger drag from one screen point to another, one frame per step.
    static void Drag(engine::Vector2 from, engine::Vector2 to) {
        engine::Input::InjectMousePosition(from);
        engine::Input::InjectMouseButton(0, true);
        Frames(1);
        engine::Input::InjectMousePosition(from + (to - from) * 0.5f);
        Frames(1);
        engine::Input::InjectMouseButton(0, false);
        Frames(1);
    }
    const std::string& tempDir() const { return dataDir_; }

private:
    std::string dataDir_;
};
