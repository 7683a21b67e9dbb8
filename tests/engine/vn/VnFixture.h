/*
 * Lets a test write a story as rows of cells, play it frame by frame and look at what it showed
 * and asked for. AddScenario puts sheet text into `scenarios`. The hook set in SetUp notes each
 * requested name and returns a MemoryFile, which looks in that same map when it loads. Sheets
 * therefore have to be added before the story that needs them starts. The test then steps with
 * RunUntil and checks the window, the requested names and the log.
 */
#pragma once
// A headless engine with the story template loaded, scenarios served from memory through
// the engine's replaceable file loader, and the log lines kept.
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/vn/AdvEngine.h"
#include "engine/vn/AdvEngineStarter.h"
#include "engine/vn/AdvMessageWindow.h"
#include "engine/vn/AdvResourceFile.h"
#include "engine/vn/ScenarioImporter.h"
#include "engine/ui/UIFixture.h"

#include <map>
#include <string>
#include <vector>

// Serves texts given in the test and everything else from the built-in resources.
class MemoryFile : public engine::vn::AdvFile {
public:
    MemoryFile(std::string name, engine::vn::AdvFileType type, const std::map<std::string, std::string>* texts)
        : AdvFile(std::move(name), type), texts_(texts) {}
    // The callbacks are taken by value so that the coroutine keeps its own copies across the wait.
    // Finish is called before that wait.
    engine::Routine Load(std::function<void()> ok, std::function<void()> failed) override {
        bool loaded = false;
        if (auto it = texts_->find(FileName()); it != texts_->end()) {
            text = it->second;
            loaded = true;
        } else {
            // Texts are looked up by full file name, but built-in resources by the path without
            // its extension.
            loaded = engine::vn::AdvResourceFile::LoadFromResources(*this, PathWithoutExtension());
        }
        Finish(loaded, ok, failed);
        co_await engine::NextFrame{};
    }

private:
    // Not owned: this points at the fixture's map, so a sheet added after the file was made is
    // still found.
    const std::map<std::string, std::string>* texts_;
};

class VnFixture : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Added before the template is loaded, so lines logged while loading are kept too.
        sink_ = engine::Log::AddSink([this](engine::LogLevel, std::string_view s) { log.emplace_back(s); });
        engine::vn::ScenarioImporter::SetRowHook(nullptr);
        auto prefab = engine::Resources::Load<engine::Prefab>("UI/ADVRoot");
        // A failed ASSERT leaves only SetUp; GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_NE(prefab, nullptr);
        root = engine::Instantiate(prefab);
        adv = root->GetComponent<engine::vn::AdvEngine>();
        ASSERT_NE(adv, nullptr);
        adv->FileManager.onFindAsset = [this](engine::vn::AdvFileManager&, const std::string& name,
                                              engine::vn::AdvFileType type) {
            requested.push_back(name);
            return std::make_unique<MemoryFile>(name, type, &scenarios);
        };
    }
    void TearDown() override {
        engine::vn::ScenarioImporter::SetRowHook(nullptr);
        engine::Log::RemoveSink(sink_);
        UIFixture::TearDown();
    }

    // A scenario from rows of cells (Command, Arg1..Arg6, Text), under its name.
    void AddScenario(const std::string& name, const std::vector<std::vector<std::string>>& rows) {
        std::string text = "Command\tArg1\tArg2\tArg3\tArg4\tArg5\tArg6\tText\n";
        for (auto& r : rows) {
            // {"Jump", "end"} becomes "Jump", a tab and "end". A short row just stops early, and
            // its other cells read as empty.
            for (size_t i = 0; i < r.size(); ++i) text += (i ? "\t" : "") + r[i];
            text += "\n";
        }
        scenarios[adv->FileManager.ScenarioFileName(name)] = text;
    }

    engine::vn::AdvMessageWindow* Window() const { return adv->messageWindow.get(); }
    std::string Shown() const { return Window() ? Window()->ShownText() : std::string(); }

    // Steps frames, tapping whenever a page is whole, until pred holds.
    bool RunUntil(const std::function<bool()>& pred, int max = 300, bool tap = false) {
        for (int i = 0; i < max; ++i) {
            if (pred()) return true;
            // The predicate is checked before the tap, so a page it waits for is not tapped away.
            if (tap && adv->state() == engine::vn::AdvEngine::State::Text && Window()->IsRevealed()) adv->OnTap();
            Frames(1);
        }
        // One more check, for what the last frame changed.
        return pred();
    }
    bool Logged(const std::string& part) const {
        for (auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    engine::GameObject* root = nullptr;
    engine::vn::AdvEngine* adv = nullptr;
    std::map<std::string, std::string> scenarios;
    std::vector<std::string> requested;
    std::vector<std::string> log;

private:
    int sink_ = -1;
};
