/*
 * Checks how EventManager picks and orders the handlers for an event. Handlers append their names
 * to g_calls, and each test compares that list after a send. The tests cover order, duplicates and
 * removal, changes made during a send, the choice of handlers by type argument, null events,
 * ClearAll, and handlers on destroyed scene objects. The manager is shared by all tests, so the
 * fixture empties it before and after each one; only the last test starts the engine.
 */
#include "game/framework/boot/EventManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The virtual destructor makes the type polymorphic, so a DerivedArgs sent as BaseArgs has a
// run-time type that differs from the type argument.
struct BaseArgs {
    virtual ~BaseArgs() = default;
};
struct DerivedArgs : BaseArgs {};
struct OtherArgs {};

std::vector<std::string> g_calls;

struct Listener {
    std::string name;
    void OnBase(const BaseArgs&) { g_calls.push_back(name); }
    void OnBaseAgain(const BaseArgs&) { g_calls.push_back(name + " again"); }
    void OnDerived(const DerivedArgs&) { g_calls.push_back(name + " derived"); }
    void OnOther(const OtherArgs&) { g_calls.push_back(name + " other"); }
};

void FreeOnBase(const BaseArgs&) { g_calls.push_back("free"); }

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        bus = EventManager::Instance();
        bus->ClearAll();
        g_calls.clear();
    }
    // The listeners are locals of the test body and are already gone here, so their handlers must
    // be dropped before anything is sent again.
    void TearDown() override { bus->ClearAll(); }

    // Clears the list first, so the result holds this send only. Sent has to return true even when
    // no handler is registered, as the first check of the order test shows.
    std::vector<std::string> SendBase() {
        g_calls.clear();
        BaseArgs e;
        EXPECT_TRUE(bus->Sent(&e));
        return g_calls;
    }

    EventManager* bus = nullptr;
    using Calls = std::vector<std::string>;
};

TEST_F(EventManagerTest, HandlersRunInOrderAndRemovalTakesTheLastOccurrence) {
    Listener a{"a"}, b{"b"};
    EXPECT_EQ(SendBase(), Calls{});  // no handler yet

    bus->AddListener(&a, &Listener::OnBase);
    bus->AddListener(&b, &Listener::OnBase);
    bus->AddListener(&a, &Listener::OnBase);
    EXPECT_EQ(SendBase(), (Calls{"a", "b", "a"}));

    // a is registered twice, first and last. Removing the last one leaves a, b; removing the first
    // would leave b, a.
    bus->RemoveListener(&a, &Listener::OnBase);
    EXPECT_EQ(SendBase(), (Calls{"a", "b"}));

    // Same method on another object, or another method on the same object, is another handler.
    Listener c{"c"};
    bus->RemoveListener(&c, &Listener::OnBase);
    bus->RemoveListener(&b, &Listener::OnBaseAgain);
    bus->RemoveListener<OtherArgs>(&a, &Listener::OnOther);  // a type without entry
    EXPECT_EQ(SendBase(), (Calls{"a", "b"}));

    bus->AddListener(&FreeOnBase);
    bus->AddListener(&b, &Listener::OnBaseAgain);
    EXPECT_EQ(SendBase(), (Calls{"a", "b", "free", "b again"}));
    bus->RemoveListener(&FreeOnBase);
    bus->RemoveListener(&a, &Listener::OnBase);
    bus->RemoveListener(&b, &Listener::OnBase);
    bus->RemoveListener(&b, &Listener::OnBaseAgain);
    EXPECT_EQ(SendBase(), Calls{});

    // The type's entry went with its last handler; adding again starts a fresh list.
    bus->AddListener(&b, &Listener::OnBase);
    EXPECT_EQ(SendBase(), (Calls{"b"}));
}

// Changes made by handlers during a send take effect from the next send.
struct Mutator {
    EventManager* bus;
    Listener* later;
    Listener* added;
    // Limits the change to the first send, so later is removed once and added is registered once.
    bool done = false;
    void OnBase(const BaseArgs&) {
        g_calls.push_back("mutator");
        if (done) return;
        done = true;
        bus->RemoveListener(later, &Listener::OnBase);
        bus->AddListener(added, &Listener::OnBase);
    }
};

TEST_F(EventManagerTest, ASendCallsTheHandlersAsTheyStoodWhenItBegan) {
    Listener later{"later"}, added{"added"};
    Mutator m{bus, &later, &added};
    bus->AddListener(&m, &Mutator::OnBase);
    bus->AddListener(&later, &Listener::OnBase);

    // later still runs although it was removed before its turn, and added has to wait for the
    // second send.
    EXPECT_EQ(SendBase(), (Calls{"mutator", "later"}));
    EXPECT_EQ(SendBase(), (Calls{"mutator", "added"}));
}

TEST_F(EventManagerTest, TheKeyIsTheTypeArgumentNotTheEventsRunTimeType) {
    Listener l{"l"};
    bus->AddListener(&l, &Listener::OnBase);
    bus->AddListener(&l, &Listener::OnDerived);
    DerivedArgs derived;

    g_calls.clear();
    bus->Sent<BaseArgs>(&derived);
    EXPECT_EQ(g_calls, (Calls{"l"}));

    g_calls.clear();
    // Here the type argument is deduced as DerivedArgs, so the OnBase handler is not called,
    // although the event is also a BaseArgs.
    bus->Sent(&derived);
    EXPECT_EQ(g_calls, (Calls{"l derived"}));

    g_calls.clear();
    bus->RemoveListener(&l, &Listener::OnDerived);
    // With the DerivedArgs handler gone nobody is called: there is no fallback to the handlers of
    // the base type.
    bus->Sent(std::make_shared<DerivedArgs>());
    EXPECT_EQ(g_calls, Calls{});
}

TEST_F(EventManagerTest, ANullEventIsRefusedAndReachesNobody) {
    Listener l{"l"};
    bus->AddListener(&l, &Listener::OnBase);
    engine::LogCapture log;
    EXPECT_FALSE(bus->Sent<BaseArgs>(nullptr));
    EXPECT_FALSE(bus->Sent(std::shared_ptr<BaseArgs>()));
    EXPECT_EQ(g_calls, Calls{});
    // One log entry for each refused call, the raw pointer and the shared pointer.
    EXPECT_EQ(log.Count("Parameter name: e"), 2);
}

TEST_F(EventManagerTest, ClearAllRemovesEveryHandlerOfEveryType) {
    Listener l{"l"};
    bus->AddListener(&l, &Listener::OnBase);
    bus->AddListener(&l, &Listener::OnOther);
    bus->ClearAll();
    BaseArgs base;
    OtherArgs other;
    bus->Sent(&base);
    bus->Sent(&other);
    EXPECT_EQ(g_calls, Calls{});
}

class EventComponent : public engine::Behaviour {
public:
    int calls = 0;
    void OnBase(const BaseArgs&) { ++calls; }
};

TEST_F(EventManagerTest, AHandlerOnADestroyedSceneObjectIsNotCalled) {
    engine::EngineConfig c;
    c.headless = true;
    ASSERT_TRUE(engine::Engine::Init(c));
    auto* go = engine::GameObject::Create("window");
    auto* comp = go->AddComponent<EventComponent>();
    bus->AddListener(comp, &EventComponent::OnBase);
    BaseArgs e;
    bus->Sent(&e);
    EXPECT_EQ(comp->calls, 1);

    // comp dangles from here on, so its counter cannot be read any more; the check is that the
    // next send gets through without calling the handler.
    engine::Object::DestroyImmediate(go);
    bus->Sent(&e);  // must not touch the freed component
    engine::Engine::Shutdown();
}

}  // namespace
