// The island built from task progress: area statuses and colours, which objects stand,
// their draw order, the story actions that place and remove objects and unlock areas,
// taps, and master-data names that are not asset keys.
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VideoSystem.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/island/Clouds2.h"
#include "tests/game/island/IslandFixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

using S = Area::Status;

class MapObjManagerTest : public IslandFixture {};

TEST_F(MapObjManagerTest, AreasFollowTheTaskProgress) {
    struct Row {
        const char* name;
        int task;
        int current;  // the area that is NowPlaying
    };
    const std::vector<Row> rows = {
        {"below every threshold but the first", 0, 1},
        {"between two thresholds", 3, 1},
        {"at a threshold", 4, 2},
        {"further on", 10, 3},
        {"the twelfth area", 45, 12},
        {"past the last threshold", 99, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Player(row.task);
        BuildIsland();
        EXPECT_EQ(objects->LatestTaskID(), row.task);
        ASSERT_EQ(objects->AllArea.size(), 20u);
        ASSERT_TRUE(objects->NowArea);
        EXPECT_EQ(objects->NowArea->AreaID, row.current);
        for (int id = 1; id <= 20; ++id) {
            const S want = id == row.current ? S::NowPlaying : id == row.current + 1 ? S::NextArea : id < row.current ? S::Clear : S::Far;
            EXPECT_EQ(StatusOf(id), want) << "area " << id;
            // Every ground sprite shows the area colour.
            Area* a = objects->FindArea(id);
            ASSERT_FALSE(a->mapGrounds.empty());
            const engine::Color c = Area::ColorOf(want);
            for (auto& g : a->mapGrounds) {
                ASSERT_TRUE(g);
                EXPECT_EQ(g->color, c);
            }
        }
        engine::Object::DestroyImmediate(objects->map.get());
        engine::Object::DestroyImmediate(objects->gameObject());
        engine::Object::DestroyImmediate(controller->gameObject());
        if (objects) engine::Object::DestroyImmediate(engine::GameObject::Find("Clouds"));
    }
}

TEST_F(MapObjManagerTest, ObjectsStandFromTheirArrangeTaskUntilTheirRemoveTask) {
    auto rows = DM()->GetDataList<MasterMapobject>();
    for (int task : {0, 1, 4, 9, 45}) {
        SCOPED_TRACE("task " + std::to_string(task));
        Player(task);
        BuildIsland();
        for (const auto& row : *rows) {
            const bool stands = row->arrange_task_id <= task && task < row->remove_task_id;
            MapObj* obj = Object(row->id);
            EXPECT_EQ(obj != nullptr, stands) << "object " << row->id;
            if (!obj) continue;
            // It stands where its row says, tinted like its area.
            const engine::Vector3 p = obj->transform()->position();
            EXPECT_NEAR(p.x, row->x_cord, 1e-4);
            EXPECT_NEAR(p.z, row->y_cord, 1e-4);
            EXPECT_FLOAT_EQ(p.y, 2);
            ASSERT_TRUE(obj->area);
            EXPECT_EQ(obj->area->AreaID, row->area);
            for (auto& s : obj->allSprite) EXPECT_EQ(s->color, obj->area->GetColor());
        }
        for (auto& [id, area] : objects->AllArea)
            for (auto& [oid, o] : area->MapObj)
                if (o) engine::Object::DestroyImmediate(o->gameObject());
        engine::Object::DestroyImmediate(objects->map.get());
        engine::Object::DestroyImmediate(objects->gameObject());
        engine::Object::DestroyImmediate(controller->gameObject());
        engine::Object::DestroyImmediate(engine::GameObject::Find("Clouds"));
    }
    // The rubble of the harbour lies there until the harbour's first task is done (its story
    // clears it); the pier that story builds stands from then on.
    EXPECT_TRUE(MapObjManager::StandsAt(*rows->at(48), 0));
    EXPECT_FALSE(MapObjManager::StandsAt(*rows->at(48), 1));
    EXPECT_FALSE(MapObjManager::StandsAt(*rows->at(0), 0));
    EXPECT_TRUE(MapObjManager::StandsAt(*rows->at(0), 1));
}

TEST_F(MapObjManagerTest, TheTaskProgressComesFromTheUserRecordTheTutorialsOrTheOfflineSetting) {
    Player(-4);
    objects = engine::GameObject::Create("m")->AddComponent<MapObjManager>();
    EXPECT_EQ(objects->LatestTaskID(), 1);
    DM()->DeleteData<UserInfo>();
    EXPECT_EQ(objects->LatestTaskID(), 1);
    Player(20);
    auto pending = std::make_shared<TutorialStatusData>();
    pending->status = {2};
    DM()->SetData<TutorialStatusData>(pending);
    EXPECT_EQ(objects->LatestTaskID(), 0);
    DM()->ServerType = ServerType::Local;
    EXPECT_EQ(objects->LatestTaskID(), 3);
}

TEST_F(MapObjManagerTest, ObjectsAreDrawnOnMapObjByDepthSouthernOnesInFront) {
    for (auto [z, order] : std::vector<std::pair<float, int>>{{1.25f, 988}, {-0.35f, 1003}, {0, 1000}, {-0.05f, 1000}, {29.9f, 701}})
        EXPECT_EQ(MapObjManager::SortingOrderForZ(z), order) << z;
    Player(45);
    BuildIsland();
    int checked = 0;
    for (auto& [id, area] : objects->AllArea)
        for (auto& [oid, o] : area->MapObj) {
            for (auto& s : o->allSprite) {
                EXPECT_EQ(s->sortingLayerName, "MapObj");
                EXPECT_EQ(s->sortingOrder, MapObjManager::SortingOrderForZ(o->transform()->position().z));
            }
            ++checked;
        }
    EXPECT_GT(checked, 40);
    // Drawn: the ground first, then the objects from north to south.
    engine::Graphics::SetRecording(true);
    Frames(1);
    const auto& calls = engine::Graphics::drawCalls();
    auto firstOf = [&](const std::string& texture) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].texture.find(texture) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    const int ground = firstOf("Grass_"), hut = firstOf("Hut_01"), fountain = firstOf("Fountain_01");
    ASSERT_GE(ground, 0);
    ASSERT_GE(hut, 0);
    ASSERT_GE(fountain, 0);
    EXPECT_LT(ground, hut);  // the ground is under everything that stands on it
    // The fountain of area 3 (z 5.8) lies a little north of its house (z 5.6).
    EXPECT_LT(fountain, hut);
    engine::Graphics::SetRecording(false);
}

TEST_F(MapObjManagerTest, UnlockingTheNextAreaMovesEveryStatusOnByOne) {
    Player(4);  // 1 Clear, 2 NowPlaying, 3 NextArea, 4 Far
    BuildIsland();
    ASSERT_EQ(StatusOf(1), S::Clear);
    ASSERT_EQ(StatusOf(2), S::NowPlaying);
    ASSERT_EQ(StatusOf(3), S::NextArea);
    ASSERT_EQ(StatusOf(4), S::Far);
    objects->CreateMapObj(9, 0, 0, 0);  // the house of area 3, placed by a story
    ASSERT_TRUE(objects->IsExist(9));
    objects->UnlockNextArea();
    EXPECT_EQ(StatusOf(1), S::Clear);
    EXPECT_EQ(StatusOf(2), S::Clear);
    EXPECT_EQ(StatusOf(3), S::NowPlaying);
    EXPECT_EQ(StatusOf(4), S::NextArea);
    EXPECT_EQ(StatusOf(5), S::Far);
    EXPECT_EQ(objects->NowArea->AreaID, 2);  // the current area stays until the next build
    // The new area's ground and objects are open now.
    MapObj* hut = Object(9);
    ASSERT_NE(hut, nullptr);
    EXPECT_EQ(hut->area.get(), objects->FindArea(3));
    for (auto& s : hut->allSprite) EXPECT_EQ(s->color, engine::Color::white());
}

TEST_F(MapObjManagerTest, StoriesPlaceAndRemoveObjectsOnceAndMissingRowsStopAtTheirDialog) {
    Player(4);
    BuildIsland();
    engine::LogCapture log;
    ASSERT_FALSE(objects->IsExist(5));
    objects->CreateMapObj(5, 100, 100, 100);
    ASSERT_TRUE(objects->IsExist(5));
    MapObj* stall = Object(5);
    // It stands where its row says, not where the story asked, and plays its appearance.
    EXPECT_NEAR(stall->transform()->position().x, 0.2, 1e-4);
    ASSERT_TRUE(stall->_Animator);
    EXPECT_TRUE(stall->_Animator->enabled());
    EXPECT_TRUE(stall->_Animator->GetCurrentAnimatorStateInfo(0).IsName("Appear"));
    for (int i = 0; i < 40; ++i) Frames(1);
    EXPECT_FALSE(stall->_Animator->enabled());  // switched off after its animation time

    objects->CreateMapObj(5, 0, 0, 0);
    EXPECT_TRUE(log.Contains("already exist"));
    EXPECT_EQ(Object(5), stall);

    objects->DeleteMapObj(5);
    EXPECT_FALSE(objects->IsExist(5));
    EXPECT_TRUE(stall->_Animator->GetCurrentAnimatorStateInfo(0).IsName("Disappear"));
    log.Clear();
    objects->DeleteMapObj(5);
    EXPECT_TRUE(log.Contains("map obj 'id:5' not exist"));

    // No master row: nothing is loaded after the dialog's message.
    log.Clear();
    const size_t before = engine::Renderer::all().size();
    objects->CreateMapObj(4242, 0, 0, 0);
    EXPECT_FALSE(objects->IsExist(4242));
    EXPECT_EQ(engine::Renderer::all().size(), before);
    EXPECT_FALSE(log.Contains("LoadObj"));
}

TEST_F(MapObjManagerTest, ResourceNamesFromMasterDataAreAssetKeysOnly) {
    Player(4);
    BuildIsland();
    const std::vector<std::string> refused = {"../Scenes/Map", "/etc/passwd", "MapObj\\hut_01", std::string("hut\0x", 5),
                                              "C:hut", "", "a/../../b", "Sub/MapObj_hut_01"};
    auto rows = DM()->GetDataList<MasterMapobject>();
    int id = 900;
    for (const std::string& name : refused) {
        auto row = std::make_shared<MasterMapobject>();
        row->id = ++id;
        row->area = 2;
        row->x_cord = 1;
        row->y_cord = 4;
        row->file_name = name;
        rows->push_back(row);
    }
    DM()->SetDataList<MasterMapobject>(*rows);
    engine::LogCapture log;
    for (int i = 901; i <= id; ++i) {
        objects->CreateMapObj(i, 0, 0, 0);
        EXPECT_FALSE(objects->IsExist(i)) << i;
    }
    EXPECT_EQ(log.Count("refused asset name"), static_cast<int>(refused.size()));
    EXPECT_FALSE(log.Contains("can't find"));
    EXPECT_TRUE(MapObjManager::IsSafeAssetKey("MapObj_hut_01"));
}

TEST_F(MapObjManagerTest, TapsReachTheListenersOnlyInOpenAreas) {
    Player(4);
    BuildIsland(engine::Vector3(1, 20, 3.5f), 4);
    std::vector<int> heard;
    objects->OnClickEvent.push_back([&](MapObj* m) { heard.push_back(m->ID()); });
    auto tap = [&](MapObj* m) {
        const engine::Vector3 at = m->transform()->position() + engine::Vector3(0, 0, 0.5f);
        const engine::Vector3 s = camera->WorldToScreenPoint(at);
        engine::Input::InjectMousePosition(engine::Vector2(s.x, s.y));
        engine::Input::InjectMouseButton(0, true);
        Frames(1);
        engine::Input::InjectMouseButton(0, false);
        Frames(1);
    };
    // The well of area 2 (current) answers with its listeners and the Click animation.
    objects->CreateMapObj(7, 0, 0, 0);
    for (int i = 0; i < 40; ++i) Frames(1);
    MapObj* well = Object(7);
    well->SetStatusByAreaStatus(objects->FindArea(2));
    tap(well);
    EXPECT_EQ(heard, std::vector<int>{7});
    EXPECT_TRUE(well->_Animator->enabled());
    EXPECT_TRUE(well->_Animator->GetCurrentAnimatorStateInfo(0).IsName("Click"));
    // A second tap while it plays is heard but starts nothing new.
    tap(well);
    EXPECT_EQ(heard, (std::vector<int>{7, 7}));
    // Objects of an area not yet open ignore taps.
    well->SetStatusByAreaStatus(objects->FindArea(3));
    tap(well);
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
