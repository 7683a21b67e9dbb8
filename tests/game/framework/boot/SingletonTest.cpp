/*
 * Checks when singletons come into being, how often they are initialised and what ends them. Small
 * subclasses stand on the four bases, and most count their Initialize calls, so a second
 * initialisation shows up as a number. The tests ask for an instance, then move the engine on by
 * frames, scene loads, a quit or a restart, and ask again. Destruction and scene loads are
 * followed by a frame before their results are checked. Existence is queried before the next
 * Instance() call, because that call may create a new object and hide the loss.
 */
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "game/framework/boot/SingletonBase.h"
#include "game/framework/boot/SingletonDontDestroyMonoBehaviour.h"
#include "game/framework/boot/SingletonMonoBehaviour.h"
#include "game/framework/boot/StaticMonoBehaviour.h"
#include "support/HeadlessTest.h"

namespace {

class Keeper : public SingletonDontDestroyMonoBehaviour<Keeper> {
public:
    int initCount = 0;
    void Initialize() override {
        // The base runs first and the count follows, so initCount equals the number of completed
        // Initialize calls.
        SingletonDontDestroyMonoBehaviour<Keeper>::Initialize();
        ++initCount;
    }
};
LUMORA_REGISTER(Keeper);

class SceneService : public SingletonMonoBehaviour<SceneService> {
public:
    int initCount = 0;
    void Initialize() override { ++initCount; }
    void Release() override {}
};
LUMORA_REGISTER(SceneService);

class PerScene : public StaticMonoBehaviour<PerScene> {};
LUMORA_REGISTER(PerScene);

class Plain : public SingletonBase<Plain> {
public:
    int initCount = 0;

protected:
    void Initialize() override { ++initCount; }
};

class SingletonTest : public HeadlessTest {};

TEST_F(SingletonTest, ARequestBeforeTheCreationHookFindsAndInitialisesOnce) {
    // Objects built in one batch (as a scene or a template is) exist before any of them awakes.
    Keeper* seenFromAwake = nullptr;
    engine::World::Get().BeginBatch();
    engine::GameObject::Create("placed")->AddComponent<Keeper>();
    engine::World::Get().EndBatch();
    seenFromAwake = Keeper::Instance();
    ASSERT_NE(seenFromAwake, nullptr);
    EXPECT_EQ(seenFromAwake->gameObject()->name, "placed");
    EXPECT_EQ(seenFromAwake->initCount, 1);

    // The same, with the request coming first.
    engine::Engine::Shutdown();
    // A fresh engine is needed, or the Keeper from the first half would answer the request instead
    // of the newly placed one.
    StartEngine();
    engine::World::Get().BeginBatch();
    Keeper* placed = engine::GameObject::Create("placed")->AddComponent<Keeper>();
    Keeper* found = Keeper::Instance();
    EXPECT_EQ(found, placed);
    EXPECT_EQ(found->initCount, 1);
    engine::World::Get().EndBatch();  // its creation hook now runs
    EXPECT_EQ(placed->initCount, 1);
}

TEST_F(SingletonTest, CreatedOnFirstUseKeptAcrossScenesAndDuplicatesDestroyThemselves) {
    Keeper* k = Keeper::Instance();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->gameObject()->name, "Keeper");
    EXPECT_EQ(k->initCount, 1);
    // A Ref turns false once its object is destroyed, so it can be tested after the frame, where a
    // raw pointer would dangle.
    engine::Ref<engine::GameObject> dup(engine::GameObject::Create("dup"));
    dup->AddComponent<Keeper>();
    Frames(1);
    EXPECT_FALSE(dup) << "the second one destroys its whole object";
    engine::SceneManager::RegisterScene("Elsewhere", [] {});
    engine::SceneManager::LoadSceneAsync("Elsewhere");
    Frames(1);
    EXPECT_EQ(Keeper::Instance(), k);
    EXPECT_TRUE(Keeper::IsExistNoCreate());
}

TEST_F(SingletonTest, ADestroyedInstanceIsReplacedUntilTheApplicationQuits) {
    Keeper* first = Keeper::Instance();
    engine::Object::Destroy(first->gameObject());
    // The frame lets the destruction take effect before the instance is asked for.
    Frames(1);
    EXPECT_FALSE(Keeper::IsExistNoCreate());
    Keeper* second = Keeper::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->initCount, 1);

    engine::Application::Quit();
    Frames(1);  // the quit hooks run
    EXPECT_TRUE(Keeper::IsQuit());
    EXPECT_EQ(Keeper::Instance(), second) << "the living instance is still handed out";
    // Immediate destruction needs no frame. With the quit already noted, Instance() now gives null
    // instead of building a third Keeper.
    engine::Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_FALSE(Keeper::IsExist());
}

TEST_F(SingletonTest, ReleaseOfAnotherObjectDoesNothing) {
    Keeper* k = Keeper::Instance();
    engine::World::Get().BeginBatch();  // keep the stray from awaking (and destroying itself)
    Keeper* stray = engine::GameObject::Create("stray")->AddComponent<Keeper>();
    // The stray is not the registered instance, so its Release must leave k in place. The same
    // call on k at the end does remove it.
    stray->Release();
    engine::World::Get().EndBatch();
    EXPECT_EQ(Keeper::Instance(), k);
    k->Release();
    Frames(1);
    EXPECT_FALSE(Keeper::IsExistNoCreate());
}

TEST_F(SingletonTest, SceneScopedBasesDieWithTheirScene) {
    engine::SceneManager::RegisterScene("One", [] {});
    engine::SceneManager::RegisterScene("Two", [] {});
    engine::SceneManager::LoadSceneAsync("One");
    Frames(1);
    PerScene* a = PerScene::Instance();
    SceneService* s = SceneService::GetInstance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(PerScene::Instance(), a);
    EXPECT_EQ(s->initCount, 1);
    engine::SceneManager::LoadSceneAsync("Two");
    Frames(1);
    // Asked before any GetInstance(), which would create a new service in scene Two.
    EXPECT_FALSE(SceneService::IsExist());
    PerScene* b = PerScene::Instance();
    EXPECT_NE(b, nullptr);
    // The new instance belongs to the scene loaded at the time of the request, so the next load
    // would take it away too.
    EXPECT_EQ(b->gameObject()->scene()->name, "Two");
}

TEST_F(SingletonTest, PlainSingletonIsCreatedOnceAndReleasedOnlyByItself) {
    engine::LogCapture log;
    Plain* p = Plain::Instance();
    EXPECT_EQ(Plain::Instance(), p);
    EXPECT_EQ(p->initCount, 1);
    EXPECT_TRUE(log.Contains("Plain:GetInstance()"));
    p->Release();
    Plain* q = Plain::Instance();
    EXPECT_NE(q, p);
}

}  // namespace
