/*
 * Drives game objects through a headless world, frame by frame, and checks which callbacks they
 * get and in what order. Probe components write each callback into one global list, which the
 * fixture empties before a test and tests empty again once their preparations are done.
 * Destruction, Start and scene loads wait for a frame, so several tests look at the state before
 * and after calling Frames. Weak Ref handles show whether an object is gone without touching freed
 * memory. Other tests cover transforms, lookups and calling methods by name.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/HeadlessTest.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_calls;
// Awake runs inside AddComponent on an active object, before the caller has the pointer. The id is
// therefore left here first, and the new Probe picks it up while it is constructed.
std::string g_nextId;

class Probe : public Behaviour {
public:
    std::string id = g_nextId;
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

class ObjectTest : public HeadlessTest {
protected:
    void SetUp() override {
        // The list is global and outlives a single test, so calls left by an earlier one are
        // dropped here.
        HeadlessTest::SetUp();
        g_calls.clear();
    }
    // The object is handed out through the optional second parameter, for tests that switch it
    // off, destroy it or give it a parent.
    Probe* Make(const std::string& name, GameObject** out = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (out) *out = go;
        g_nextId = name;
        return go->AddComponent<Probe>();
    }
};

TEST_F(ObjectTest, RefReadsNullOnceTheObjectIsDestroyedAtTheEndOfTheFrame) {
    GameObject* go = nullptr;
    Probe* p = Make("a", &go);
    Ref<Probe> ref(p);
    Ref<GameObject> goRef(go);
    Object::Destroy(go);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(ObjectTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* go = nullptr;
    Make("a", &go);
    Ref<GameObject> ref(go);
    // Three frames make 0.3 s, short of 0.35; the fourth makes 0.4 and the object goes.
    Object::Destroy(go, 0.35f);  // frames are 0.1 s
    Frames(3);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectTest, LifecycleOrderStartTheFrameAfterCreation) {
    Make("a");
    // Awake and OnEnable have already run when AddComponent returns. Start waits for the first
    // frame and comes just before the first Update; the second frame adds only an Update.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(ObjectTest, ManyObjectsMadeAndDestroyedInOneFrameLeaveTheSurvivorsTheirStartsInOrder) {
    // Far more than the waiting list holds before it drops the dead: the ones kept, some
    // switched off and on again, still start the next frame, in the order they were made.
    std::vector<std::string> kept;
    for (int i = 0; i < 3000; ++i) {
        GameObject* go = nullptr;
        Make("o" + std::to_string(i), &go);
        // This keeps objects 5, 402, 799 and so on up to 2784, eight out of 3000; the rest die
        // before their Start is due.
        if (i % 397 == 5) {
            kept.push_back("o" + std::to_string(i) + ".Start");
            // The odd ones among those kept are switched off and on again, which must neither lose
            // their place in the waiting order nor give them a second Start.
            if (i % 2) {
                go->SetActive(false);
                go->SetActive(true);
            }
        } else {
            Object::DestroyImmediate(go);
        }
    }
    g_calls.clear();
    Frames(1);
    std::vector<std::string> starts;
    // ".Start" is six characters long, so longer entries ending in it are picked and the Updates
    // of the same frame are left out.
    for (const std::string& c : g_calls)
        if (c.size() > 6 && c.compare(c.size() - 6, 6, ".Start") == 0) starts.push_back(c);
    EXPECT_EQ(starts, kept);
}

TEST_F(ObjectTest, InactiveObjectsAwakeWhenFirstActivatedAndDisableStopsUpdates) {
    GameObject* go = GameObject::Create("holder");
    // Switching the object off before the component is added holds back Awake, so the id can still
    // be set on the component afterwards.
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->id = "p";
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    Frames(1);
    go->SetActive(false);
    // This frame must add nothing: a switched-off object gets no Update, so the list ends with
    // OnDisable.
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.OnDisable"}));
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(ObjectTest, ChildrenFollowTheParentsActiveStateAndDestruction) {
    GameObject* parent = nullptr;
    Make("parent", &parent);
    GameObject* child = nullptr;
    Make("child", &child);
    child->transform()->SetParent(parent->transform());
    g_calls.clear();
    parent->SetActive(false);
    // activeSelf is the object's own switch and is not changed by the parent; activeInHierarchy
    // also takes the parents into account.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // Switching off and on again has logged calls of its own. They are dropped so that only the
    // last frame is compared.
    g_calls.clear();
    Ref<GameObject> childRef(child);
    Object::Destroy(parent);
    Frames(1);
    EXPECT_FALSE(childRef);
    // Destroy was called before the frame, yet both objects still get Start and Update in it. At
    // its end OnDisable goes through the whole branch, parent first, before the first OnDestroy is
    // called.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"parent.Start", "child.Start", "parent.Update", "child.Update",
                                                 "parent.OnDisable",
                                                 "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
}

// Switching a parent off walks copies of its lists: callbacks that destroy siblings or add
// components meanwhile must neither crash it nor call anything twice, however long the
// lists (short ones are copied on the stack, long ones are not).
class SiblingBreaker : public Behaviour {
public:
    // Held as a Ref so that a victim already destroyed reads as null and is not destroyed a second
    // time.
    Ref<GameObject> victim;
    int disabled = 0;
    void OnDisable() override {
        ++disabled;
        if (GameObject* v = victim.get()) Object::DestroyImmediate(v);
        gameObject()->AddComponent<Probe>();  // the list grows under the walk
    }
};

TEST_F(ObjectTest, SwitchingOffWalksCopiesOfLongAndShortListsSafely) {
    for (int children : {3, 30}) {
        SCOPED_TRACE(children);
        // All the probes share one id in this test, so a single exact string counts their
        // OnDisable calls.
        g_nextId = "";
        GameObject* parent = GameObject::Create("parent");
        for (int i = 0; i < children / 2; ++i) parent->AddComponent<Probe>();
        std::vector<SiblingBreaker*> kids;
        std::vector<Ref<GameObject>> kidObjects;
        for (int i = 0; i < children; ++i) {
            GameObject* k = GameObject::Create("kid" + std::to_string(i));
            k->transform()->SetParent(parent->transform());
            kids.push_back(k->AddComponent<SiblingBreaker>());
            kidObjects.emplace_back(k);
        }
        // Every even child takes the next one with it when it goes off.
        for (int i = 0; i + 1 < children; i += 2) kids[static_cast<size_t>(i)]->victim = kidObjects[static_cast<size_t>(i) + 1].get();
        // With 3 children, kid 0 takes kid 1 and kid 2 has no victim; with 30 there are 15 pairs.
        // Each victim comes after its destroyer, so the walk still has it ahead when it dies.
        g_calls.clear();
        parent->SetActive(false);
        for (int i = 0; i < children; i += 2) {
            ASSERT_TRUE(kidObjects[static_cast<size_t>(i)]);
            EXPECT_EQ(kids[static_cast<size_t>(i)]->disabled, 1) << i;
        }
        // The odd children are checked through their Refs alone, because the raw pointers to them
        // in kids dangle by now.
        for (int i = 1; i < children; i += 2) EXPECT_FALSE(kidObjects[static_cast<size_t>(i)]) << i;
        // The parent's own probes went off once each.
        EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), ".OnDisable"), children / 2);
        // Immediate destruction clears this round's objects away before the next one makes its
        // own.
        Object::DestroyImmediate(parent);
    }
}

TEST_F(ObjectTest, TransformHierarchyPathsAndWorldSpace) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(a->transform());
    root->transform()->SetLocalPosition({10, 0, 0});
    root->transform()->SetLocalScale({2, 2, 2});
    a->transform()->SetLocalPosition({1, 1, 0});
    b->transform()->SetLocalPosition({0, 1, 0});
    EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
    // Find takes a path starting at the direct children, so the grandchild b is not found by its
    // name alone.
    EXPECT_EQ(root->transform()->Find("b"), nullptr);
    Vector3 wp = b->transform()->position();
    // The root doubles all that lies under it and then shifts it: x is 10 + 2 * (1 + 0) = 12 and y
    // is 2 * (1 + 1) = 4.
    EXPECT_FLOAT_EQ(wp.x, 12);
    EXPECT_FLOAT_EQ(wp.y, 4);
    // Re-parenting keeps the world position by default.
    b->transform()->SetParent(nullptr);
    EXPECT_FLOAT_EQ(b->transform()->position().x, 12);
    // The scale of 2 came from the old parent. To keep its size in the world, b now has to carry
    // it itself.
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 2);
    // Sibling order.
    GameObject* c = GameObject::Create("c");
    c->transform()->SetParent(root->transform());
    // b has left the branch, so a sits at 0 and the new child goes behind it.
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 1);
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), c->transform());
    // No cycles.
    root->transform()->SetParent(a->transform());
    // Hanging the root under its own child is refused and leaves it as it was, without a parent.
    EXPECT_EQ(root->transform()->parent(), nullptr);
}

TEST_F(ObjectTest, LookupsSkipInactiveAndDestroyedObjects) {
    GameObject* go = nullptr;
    Probe* p = Make("finder", &go);
    EXPECT_EQ(FindObjectOfType<Probe>(), p);
    EXPECT_EQ(GameObject::Find("finder"), go);
    go->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    // Passing true brings switched-off objects into the search.
    EXPECT_EQ(FindObjectOfType<Probe>(true), p);
    EXPECT_EQ(GameObject::Find("finder"), nullptr);
    go->SetActive(true);
    Object::Destroy(go);
    // No frame has run since Destroy, so the object still exists here; being marked is enough to
    // hide it.
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr) << "an object on its way out is not found";
}

TEST_F(ObjectTest, ChildLookupsGoDepthFirstAndSkipSwitchedOffBranches) {
    // root(r) -> a(a) -> a1(a1); root -> b (off) -> b1(b1); root -> c(c)
    GameObject *root = nullptr, *a = nullptr, *a1 = nullptr, *b = nullptr, *b1 = nullptr, *c = nullptr;
    Make("r", &root);
    Make("a", &a);
    Make("a1", &a1);
    Make("b", &b);
    Make("b1", &b1);
    Make("c", &c);
    a->transform()->SetParent(root->transform(), false);
    a1->transform()->SetParent(a->transform(), false);
    b->transform()->SetParent(root->transform(), false);
    b1->transform()->SetParent(b->transform(), false);
    c->transform()->SetParent(root->transform(), false);
    b->SetActive(false);
    // A space follows each id, so the expected texts below end in one.
    auto ids = [](const std::vector<Probe*>& v) {
        std::string s;
        for (Probe* p : v) s += p->id + " ";
        return s;
    };
    EXPECT_EQ(ids(root->GetComponentsInChildren<Probe>()), "r a a1 c ");
    EXPECT_EQ(ids(root->GetComponentsInChildren<Probe>(true)), "r a a1 b b1 c ");
    EXPECT_EQ(ids(b->GetComponentsInChildren<Probe>()), "") << "an object switched off finds nothing";
    // b1 is still on by its own switch; it is the parent's state that hides it.
    EXPECT_EQ(ids(b1->GetComponentsInChildren<Probe>()), "") << "nor does one under it";
    EXPECT_EQ(ids(b->GetComponentsInChildren<Probe>(true)), "b b1 ");
    EXPECT_EQ(b1->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(b1->GetComponentInChildren<Probe>(true)->id, "b1");
    // The first one depth first; a switched-off branch is passed over.
    Object::DestroyImmediate(a->GetComponent<Probe>());
    EXPECT_EQ(root->transform()->Find("a")->gameObject()->GetComponentInChildren<Probe>()->id, "a1");
    Object::DestroyImmediate(root->GetComponent<Probe>());
    EXPECT_EQ(root->GetComponentInChildren<Probe>()->id, "a1");
    // With the object a1 gone, a's branch holds no Probe, and b is passed over for being off. That
    // leaves c, or b itself when switched-off objects count.
    Object::DestroyImmediate(a1);
    EXPECT_EQ(root->GetComponentInChildren<Probe>()->id, "c");
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true)->id, "b");
}

TEST_F(ObjectTest, PersistentObjectsSurviveASingleModeSceneLoad) {
    // The function given here fills the scene when it is loaded, so "fresh" can be found only
    // after the load has gone through.
    SceneManager::RegisterScene("Next", [] { GameObject::Create("fresh"); });
    GameObject* keep = GameObject::Create("keep");
    Object::DontDestroyOnLoad(keep);
    GameObject* lose = GameObject::Create("lose");
    Ref<GameObject> keepRef(keep), loseRef(lose);
    auto op = SceneManager::LoadSceneAsync("Next");
    EXPECT_FALSE(op->isDone()) << "loads complete on a later frame";
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(loseRef);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
}

TEST_F(ObjectTest, UnknownSceneIsAnErrorThatKeepsTheCurrentScene) {
    LogCapture log;
    SceneManager::RegisterScene("Here", [] { GameObject::Create("here"); });
    // This first load gives the test a known current scene, which the failed load after it must
    // leave in place.
    SceneManager::LoadSceneAsync("Here");
    Frames(1);
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    Frames(1);
    // A failed load is finished too. Code that waits for isDone has to ask failed as well before
    // it relies on the new scene.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Here");
    EXPECT_TRUE(log.Contains("unknown scene 'Nowhere'"));
}

class Messenger : public Behaviour {
public:
    std::string got;
    int hits = 0;
    void Ping() { ++hits; }
    void Say(const std::string& s) { got = s; }
    // This table ties each name to a method, and SendMessage can reach the ones listed in it.
    static void Methods(auto& m) {
        m("Ping", &Messenger::Ping);
        m("Say", &Messenger::Say);
    }
};
LUMORA_REGISTER(Messenger);

TEST_F(ObjectTest, SendMessageCallsNamedMethods) {
    GameObject* go = GameObject::Create("m");
    auto* m = go->AddComponent<Messenger>();
    EXPECT_TRUE(go->SendMessage("Ping"));
    // The literal is passed as plain characters and has to arrive as the std::string that Say
    // takes.
    EXPECT_TRUE(go->SendMessage("Say", "hello"));
    // The result tells whether a method of that name was found; an unknown name calls nothing, so
    // hits stays at 1.
    EXPECT_FALSE(go->SendMessage("Missing"));
    EXPECT_EQ(m->hits, 1);
    EXPECT_EQ(m->got, "hello");
    EXPECT_EQ(GetTypeName<Messenger>(), "Messenger");
}

}  // namespace
