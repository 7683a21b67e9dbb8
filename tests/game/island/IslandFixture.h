#pragma once
// A headless island: the sample master data, a player at a chosen task, the island camera
// looking down on the ground and the map-object manager built for that progress. Or the
// whole island scene as a player opens it offline (IslandSceneFixture).
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/data/master/MasterArea.h"
#include "game/data/master/MasterMapobject.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/island/MapCameraController.h"
#include "game/island/MapManager.h"
#include "game/island/MapObjManager.h"
#include "game/meta/MapUIManager.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

class IslandFixture : public HeadlessTest {
protected:
    void SetUp() override {
        StartEngine(1.0f / 30);
        ASSERT_TRUE(DM()->LoadMasterData());
    }

    static DataManager* DM() { return DataManager::Instance(); }

    // A player on a server (not the offline data) who has reached taskID, with no tutorial
    // pending.
    static void Player(int taskID) {
        DM()->ServerType = ServerType::DebugServer;
        auto user = std::make_shared<UserInfo>();
        user->task_id = taskID;
        user->sex = 1;
        DM()->SetData<UserInfo>(user);
        DM()->SetData<TutorialStatusData>(std::make_shared<TutorialStatusData>());
    }

    // The camera and its controller, then the island for the stored progress.
    MapObjManager* BuildIsland(engine::Vector3 cameraAt = engine::Vector3(8, 20, 6), float size = 6) {
        engine::GameObject* camObj = engine::GameObject::Create("Map Camera");
        camObj->tag = "MainCamera";
        camObj->transform()->SetPosition(cameraAt);
        camObj->transform()->SetLocalEulerAngles(engine::Vector3(90, 0, 0));
        camera = camObj->AddComponent<engine::Camera>();
        camera->orthographicSize = size;
        controller = camObj->AddComponent<MapControl::MapCameraController>();
        controller->MapRect = engine::Rect(8.5f, 15.5f, 21, 29);
        controller->Init(MapControl::CameraViewSize(camera));
        objects = engine::GameObject::Create("MapObjManager")->AddComponent<MapObjManager>();
        objects->Init(controller);
        return objects;
    }

    Area::Status StatusOf(int areaID) const {
        Area* a = objects->FindArea(areaID);
        EXPECT_NE(a, nullptr) << "area " << areaID;
        return a ? a->NowStatus : Area::Status::Far;
    }
    MapObj* Object(int id) const {
        for (auto& [areaID, area] : objects->AllArea) {
            if (!area) continue;
            auto it = area->MapObj.find(id);
            if (it != area->MapObj.end()) return it->second.get();
        }
        return nullptr;
    }

    engine::Camera* camera = nullptr;
    MapControl::MapCameraController* controller = nullptr;
    MapObjManager* objects = nullptr;
};

// The island scene template played offline: the scene driver has built the island and the
// fade from black is over when SetUp returns. Tests that add to SetUp call this one through
// ASSERT_NO_FATAL_FAILURE first.
class IslandSceneFixture : public HeadlessTest {
protected:
    static constexpr float kFrameTime = 1.0f / 30;

    void SetUp() override {
        StartEngine(kFrameTime);
        ASSERT_FALSE(HasFatalFailure());
        DataManager* dm = DataManager::Instance();
        dm->Init();
        ASSERT_TRUE(dm->LoadMasterData());
        auto scene = engine::Resources::Load<engine::Prefab>("Scenes/Map");
        ASSERT_NE(scene, nullptr);
        engine::Instantiate(scene);
        driver = engine::FindObjectOfType<MapManager>();
        ASSERT_NE(driver, nullptr);
        for (int i = 0; i < 600 && !driver->isInit; ++i) Frames(1);
        ASSERT_TRUE(driver->isInit);
        for (int i = 0; i < 300 && MapUIManager::Instance()->IsInFade(); ++i) Frames(1);
        ASSERT_FALSE(MapUIManager::Instance()->IsInFade());
    }

    MapManager* driver = nullptr;
};
