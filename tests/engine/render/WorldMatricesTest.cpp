// The world matrices kept for a drawing pass are the transforms' own, to the bit, for a deep
// chain of parents and for more objects than the table first holds; and a new pass sees
// what moved since the last one.
#include "engine/core/GameObject.h"
#include "engine/render/WorldMatrices.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace engine;

namespace {

class WorldMatricesTest : public HeadlessTest {};

bool SameBits(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(WorldMatricesTest, KeptMatricesAreTheTransformsOwnAndANewPassSeesWhatMoved) {
    // Chains six deep, turned, scaled and moved at every level, 300 objects in all.
    std::vector<Transform*> all;
    for (int chain = 0; chain < 50; ++chain) {
        Transform* parent = nullptr;
        for (int depth = 0; depth < 6; ++depth) {
            auto* go = GameObject::Create("o");
            Transform* t = go->transform();
            if (parent) t->SetParent(parent, false);
            t->SetLocalPosition({0.37f * chain - depth, 1.3f * depth + 0.01f * chain, 0.5f * depth});
            t->SetLocalEulerAngles({3.0f * depth, -7.0f * chain, 11.3f * depth + chain});
            t->SetLocalScale({1.0f + 0.1f * depth, 0.9f, 1.0f + 0.013f * chain});
            all.push_back(t);
            parent = t;
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        WorldMatrices::Begin();
        // Leaves first, so that their parents are found on the way, then everything twice.
        for (int round = 0; round < 2; ++round)
            for (auto it = all.rbegin(); it != all.rend(); ++it) {
                ASSERT_TRUE(SameBits(WorldMatrices::Of(*it), (*it)->localToWorldMatrix()));
                ASSERT_TRUE(SameBits(WorldMatrices::PositionOf(*it), (*it)->position()));
            }
        WorldMatrices::End();
        // Between passes things move: the next pass must not answer from the last one.
        for (Transform* t : all) t->SetLocalPosition(t->localPosition() + Vector3(0.25f, -1, 2));
    }
    // Outside a pass the answers are worked out afresh.
    all[5]->parent()->SetLocalScale({2, 2, 2});
    EXPECT_TRUE(SameBits(WorldMatrices::Of(all[5]), all[5]->localToWorldMatrix()));
}

}  // namespace
