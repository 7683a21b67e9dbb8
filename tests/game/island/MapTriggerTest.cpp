// The trigger relay: entries reach the repeating and the one-shot callback, except those
// of excluded objects.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/island/TriggerEventSender.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

// A relay is given its excluded ids through Init and its callbacks through the two setters, and
// then receives entries by direct calls to OnTriggerEnter. No physics step runs, so the counts
// depend on the relay alone.
class MapTriggerTest : public HeadlessTest {};

TEST_F(MapTriggerTest, TriggerEntriesReachTheCallbacksExceptFromExcludedObjects) {
    GameObject* sensor = GameObject::Create("sensor");
    auto* box = sensor->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    auto* sender = sensor->AddComponent<TriggerEventSender>();
    GameObject* friendly = GameObject::Create("friendly");
    friendly->AddComponent<engine::BoxCollider>();
    GameObject* visitor = GameObject::Create("visitor");
    auto* visitorBox = visitor->AddComponent<engine::BoxCollider>();
    // Exclusion goes by instance id, so it applies to this one object and not to others with the
    // same name.
    const std::vector<int> excluded = {friendly->GetInstanceID()};
    sender->Init(&excluded);
    // Init leaves the collider switched off until a trigger is asked for.
    EXPECT_FALSE(box->enabled());
    int repeating = 0, once = 0;
    sender->SetTrigger(true, [&](engine::Collider*, TriggerEventSender*) { ++repeating; });
    sender->SetTriggerOnce(true, [&](engine::Collider*, TriggerEventSender*) { ++once; });
    sender->OnTriggerEnter(friendly->GetComponent<engine::BoxCollider>());
    // Both counters only grow, so a sum of 0 proves that neither callback ran.
    EXPECT_EQ(repeating + once, 0);
    sender->OnTriggerEnter(visitorBox);
    sender->OnTriggerEnter(visitorBox);
    EXPECT_EQ(repeating, 2);
    // Two entries reached the repeating callback, but the one-shot callback was used up by the
    // first.
    EXPECT_EQ(once, 1);
    // Switched off, the callback is dropped.
    sender->SetTrigger(false, [&](engine::Collider*, TriggerEventSender*) { ++repeating; });
    EXPECT_FALSE(sender->onEnterEvent);
}

}  // namespace
