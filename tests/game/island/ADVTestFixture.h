#pragma once
// The island's window manager from its scene template, the story player on a child of
// it, the data store filled with a few cats, stories and tasks, and fakes of the island's
// camera, map objects and characters that record what stories ask of them.
#include "engine/core/Log.h"
#include "engine/vn/AdvEngine.h"
#include "engine/vn/AdvMessageWindow.h"
#include "engine/vn/ScenarioImporter.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/master/MasterCharacterEquipment.h"
#include "game/data/master/MasterStory.h"
#include "game/data/master/MasterTask.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/framework/ui/WindowFixture.h"
#include "game/island/ADVManager.h"
#include "game/island/CharacterList.h"
#include "game/island/MapActionExecutor.h"
#include "game/meta/MapUIManager.h"

#include <functional>
#include <string>
#include <vector>

struct FakeIsland : IStoryCamera, IStoryMapObjects, IStoryCharacters {
    std::vector<std::string> calls;
    std::vector<int> objects{49};  // what stands on the map
    std::function<void()> pendingArrival;
    engine::Vector3 camera{0, 0, 0};

    static std::string P(engine::Vector3 v) {
        char b[64];
        std::snprintf(b, sizeof b, "(%g,%g)", v.x, v.z);
        return b;
    }
    void ForceMoveTo(engine::Vector3 t, std::function<void()> onArrive) override {
        calls.push_back("ForceMoveTo" + P(t));
        camera = t;
        pendingArrival = std::move(onArrive);
    }
    void SetCameraPos(engine::Vector3 t) override {
        calls.push_back("SetCameraPos" + P(t));
        camera = t;
    }
    bool IsExist(int id) const override { return std::find(objects.begin(), objects.end(), id) != objects.end(); }
    void CreateMapObj(int id) override {
        calls.push_back("CreateMapObj " + std::to_string(id));
        objects.push_back(id);
    }
    void DeleteMapObj(int id) override {
        calls.push_back("DeleteMapObj " + std::to_string(id));
        std::erase(objects, id);
    }
    void UnlockNextArea() override { calls.push_back("UnlockNextArea"); }
    void HideChara(int option) override { calls.push_back("HideChara " + std::to_string(option)); }
    void ShowChara() override { calls.push_back("ShowChara"); }
    void SetPlayerCharasPos(engine::Vector3 p) override { calls.push_back("SetPlayerCharasPos" + P(p)); }
    // Lets a pending camera glide arrive.
    void Arrive() {
        auto cb = std::move(pendingArrival);
        pendingArrival = nullptr;
        if (cb) cb();
    }
};

class ADVTestFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        LoadScene("Map");
        Frames(1);
        ui = MapUIManager::Instance();
        ASSERT_NE(ui, nullptr);
        dm = DataManager::Instance();
        // The master tables, as the loading scene reads them; the story tables of the test
        // replace some of them.
        ASSERT_TRUE(dm->LoadMasterData());
        FillData();
        // The island's own story player, under "ADVCanvas", set up by the window manager.
        adv = ui->ADV.get();
        ASSERT_NE(adv, nullptr);
        island = std::make_shared<FakeIsland>();
        adv->charaManager = island;
        adv->cameraController = island;
        MapActionExecutor::TeleportCameraWhenADVOver.reset();
    }
    void TearDown() override {
        engine::vn::ScenarioImporter::SetRowHook(nullptr);
        WindowFixture::TearDown();
    }

    void FillData() {
        auto cat = [](int id, const char* name, int story) {
            auto m = std::make_shared<MasterCharacter>();
            m->id = id;
            m->name = name;
            m->story_id = story;
            return m;
        };
        dm->SetDataList<MasterCharacter>({cat(1, "ミケ", 1010), cat(2, "クロ", 0), cat(3, "シロ", 1030), cat(4, "トラ", 0)});
        auto owned = std::make_shared<CharacterList>();
        owned->master_id = 1;
        owned->name = "みけこ";  // renamed by the player
        dm->SetDataList<CharacterList>({owned});
        auto story = [](int id, int category, const char* obj) {
            auto s = std::make_shared<MasterStory>();
            s->id = id;
            s->category = category;
            s->episode_obj = obj;
            return s;
        };
        dm->SetDataList<MasterStory>({story(1, 1, "main_001"), story(2, 1, "main_002"), story(5, 1, "main_005"),
                                      story(900, 3, "main_002")});
        auto user = std::make_shared<UserInfo>();
        user->sex = 1;
        user->user_name = "ユウ";
        user->task_id = 3;
        dm->SetData<UserInfo>(user);
    }

    engine::vn::AdvEngine* Engine() const { return adv->Engine(); }
    engine::vn::AdvMessageWindow* Message() const { return Engine() ? Engine()->messageWindow.get() : nullptr; }

    // Steps frames until pred holds, tapping through whole pages on the way.
    bool PlayUntil(const std::function<bool()>& pred, int max = 600) {
        for (int i = 0; i < max; ++i) {
            if (pred()) return true;
            if (auto* e = Engine(); e && e->state() == engine::vn::AdvEngine::State::Text && Message()->IsRevealed())
                e->OnTap();
            Frames(1);
        }
        return pred();
    }

    MapUIManager* ui = nullptr;
    DataManager* dm = nullptr;
    ADVManager* adv = nullptr;
    std::shared_ptr<FakeIsland> island;
};
