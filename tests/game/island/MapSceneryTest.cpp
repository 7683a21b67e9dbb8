// The cloud layer's fade with the zoom, the per-area cloud set, and the small components
// island templates carry: the character animation player, the mood badges, the walking
// feeder and the shore slide.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/NavAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/util/Helper.h"
#include "game/island/AniController.h"
#include "game/island/Clouds.h"
#include "game/island/Clouds2.h"
#include "game/island/Map3DMood.h"
#include "game/island/MotionHandler.h"
#include "game/island/NaMiLoopMove.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;

// Each test builds its objects by hand in a headless engine, runs frames where a component works
// per frame, and reads the outcome from fields, the material or the transform. The alpha formula
// and the clip names are static functions, so tables check them before any object exists. No test
// loads the island scene, so references that a template would fill, such as the material or the
// animator, are assigned before the first call that needs them.
class MapSceneryTest : public HeadlessTest {
protected:
    void SetUp() override { StartEngine(0.1f); }
};

TEST_F(MapSceneryTest, TheCloudsShowAsTheCameraZoomsOut) {
    struct Row {
        float minF, maxF, size, alpha;
    };
    // The alpha is (size - minF) / (maxF - minF): size 7.5 in the range 3 to 12 gives 4.5 / 9 =
    // 0.5. It is not clamped, so size 3 in the range 6 to 12 gives -0.5. Equal limits would divide
    // by zero and act as a step instead: 4.9 gives 0 and 5 gives 1.
    for (const Row& r : {Row{3, 12, 3, 0}, Row{3, 12, 12, 1}, Row{3, 12, 7.5f, 0.5f}, Row{6, 12, 3, -0.5f},
                         Row{5, 5, 4.9f, 0}, Row{5, 5, 5, 1}})
        EXPECT_FLOAT_EQ(Clouds2::AlphaFor(r.size, r.minF, r.maxF), r.alpha) << r.minF << " " << r.maxF << " " << r.size;

    GameObject* camObj = GameObject::Create("cam");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographicSize = 7.5f;
    GameObject* layer = GameObject::Create("Clouds");
    auto* clouds = layer->AddComponent<Clouds2>();
    EXPECT_FALSE(layer->activeSelf());  // hidden until the island starts it
    clouds->minF = 3;
    clouds->maxF = 12;
    clouds->mat = engine::Material::Create("Custom/CloudAlpha");
    // Init supplies the camera and activates the object, so the limits and the material are set
    // first. The next frame can then turn size 7.5 into 0.5.
    clouds->Init(cam);
    EXPECT_TRUE(layer->activeSelf());
    Frames(1);
    EXPECT_FLOAT_EQ(clouds->mat->GetFloat("_Aphla", -1), 0.5f);
    // An unchanged zoom hands nothing new to the material.
    clouds->mat->SetFloat("_Aphla", 42);
    Frames(1);
    // No size used here gives an alpha of 42, so its survival shows that the frame wrote nothing.
    EXPECT_FLOAT_EQ(clouds->mat->GetFloat("_Aphla", -1), 42);
    cam->orthographicSize = 12;
    Frames(1);
    // Size 12 equals maxF, so the changed zoom writes (12 - 3) / 9 = 1 over the 42.
    EXPECT_FLOAT_EQ(clouds->mat->GetFloat("_Aphla", -1), 1);
}

TEST_F(MapSceneryTest, PerAreaCloudsCoverOnlyTheAreasBeyondTheCurrentOne) {
    GameObject* root = GameObject::Create("Clouds");
    auto* c = root->AddComponent<Clouds>();
    GameObject* t1 = GameObject::Create("cloud01");
    t1->transform()->SetParent(root->transform(), false);
    t1->AddComponent<engine::SpriteRenderer>();
    // Both template fields share one object, so the result does not depend on which of them a
    // cloud is made from.
    c->template01 = t1;
    c->template02 = t1;
    // Area 5 appears twice because one area may own several clouds, and both must end up under the
    // same key.
    for (int area : {3, 5, 5, 7}) c->cloudsData.CloudDatas.push_back({area, 1, Vector3(2), Vector3(area, 0, 1)});
    c->Load(4);
    // The lookup uses count because indexing the map would itself insert an empty entry for area
    // 3.
    EXPECT_EQ(c->clouds.count(3), 0u);
    EXPECT_EQ(c->clouds[5].size(), 2u);
    EXPECT_EQ(c->clouds[7].size(), 1u);
    EXPECT_EQ(c->clouds[7][0]->name, "7");
    // The current area itself is free of clouds, so moving from 4 to 5 must also drop the two
    // clouds that the first Load made.
    c->Load(5);
    EXPECT_EQ(c->clouds.count(5), 0u);
    c->Editor_UnlockTest(7);
    EXPECT_TRUE(c->clouds[7].empty());
    // Authoring: a cloud named after no area is refused.
    GameObject* stray = GameObject::Create("north");
    CloudsData data;
    data.AddData(stray, 1, false);
    EXPECT_TRUE(data.CloudDatas.empty());
    GameObject* ok = GameObject::Create("12");
    ok->transform()->SetPosition(Vector3(4, 9, 5));
    data.AddData(ok, 2, false);
    ASSERT_EQ(data.CloudDatas.size(), 1u);
    EXPECT_EQ(data.CloudDatas[0].AreaID, 12);
    // The area number comes from the object's name. X and z are kept, but the height 9 is stored
    // as 3.
    EXPECT_EQ(data.CloudDatas[0].Position, Vector3(4, 3, 5));
}

TEST_F(MapSceneryTest, TheAnimationPlayerPlaysTheStateNamedLikeTheClip) {
    struct Row {
        AniController::Clip clip;
        const char* state;
    };
    // The clip name must match the controller's state letter for letter. Cat_ldle has a small L
    // where Idle has a capital I, and the two spellings are not interchangeable.
    for (const Row& r : {Row{AniController::Clip::Idle, "Idle"}, Row{AniController::Clip::Reading, "Reading"},
                         Row{AniController::Clip::Cat_ldle, "Cat_ldle"}, Row{AniController::Clip::Cat_Eating, "Cat_Eating"}})
        EXPECT_EQ(AniController::ClipName(r.clip), r.state);

    GameObject* go = GameObject::Create("cat");
    auto* animator = go->AddComponent<engine::Animator>();
    // The default state is Idle, so finding Cat_ldle later can only come from the Play call.
    auto controller = engine::AnimatorController::FromJson(
        {{"layers", {{{"name", "Base"}, {"defaultState", "Idle"}, {"states", {{{"name", "Idle"}}, {{"name", "Cat_ldle"}}}}}}}}, "test");
    ASSERT_TRUE(controller);
    animator->SetController(controller);
    auto* ani = go->AddComponent<AniController>();
    ani->animator = animator;
    ani->Play(AniController::Clip::Cat_ldle, 0);
    Frames(1);
    EXPECT_EQ(ani->NowClip, AniController::Clip::Cat_ldle);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Cat_ldle"));
}

TEST_F(MapSceneryTest, BadgesWalkingAndTheShoreSlide) {
    GameObject* cat = GameObject::Create("cat");
    auto* mood = cat->AddComponent<Map3DMood>();
    mood->uiTakeBatch = GameObject::Create("take");
    mood->uiMood = GameObject::Create("mood");
    mood->ShowTakeBatchi(false);
    mood->OnMoodBatchi(true);
    EXPECT_FALSE(mood->uiTakeBatch->activeSelf());
    EXPECT_TRUE(mood->uiMood->activeSelf());

    // Without an animator the walking feeder switches itself off.
    GameObject* walker = GameObject::Create("walker");
    // The agent is present, which leaves the absent animator as the reason for switching off.
    walker->AddComponent<engine::NavAgent>();
    auto* motion = walker->AddComponent<MotionHandler>();
    Frames(2);
    EXPECT_FALSE(motion->enabled());

    // The slide goes as far each way as the distance from the shore line, at least 7.
    Helper::SetRandomSeed(7);
    // At z -3 the distance is 3, which is raised to 7, while at z 10 the distance 10 is kept.
    for (auto [z, dist] : std::vector<std::pair<float, float>>{{-3, 7}, {10, 10}}) {
        GameObject* wave = GameObject::Create("wave");
        wave->transform()->SetLocalPosition(Vector3(1, 0, z));
        auto* slide = wave->AddComponent<NaMiLoopMove>();
        // MoveDis and speed are read only after a first frame, which gives the component the
        // chance to work them out from the position set above.
        Frames(1);
        EXPECT_FLOAT_EQ(slide->MoveDis, dist);
        EXPECT_GE(slide->speed, 0.05f);
        EXPECT_LE(slide->speed, 0.08f);
        // The field f runs from 0 at the far positive end to 1 at the far negative end. With a
        // start at x 1 and a distance of 7, the wave stands at 8 for f = 0 and at -6 for f = 1.
        slide->f = 0;
        Frames(1);
        EXPECT_NEAR(wave->transform()->localPosition().x, 1 + dist, 1e-4);
        slide->f = 1;
        Frames(1);
        EXPECT_NEAR(wave->transform()->localPosition().x, 1 - dist, 1e-4);
        EXPECT_FLOAT_EQ(slide->f, 0);  // back to the start
    }
}

}  // namespace
