// The hint on an idle board: the pooled hint effect lays lit copies of the move's pieces over
// them a while after the board opens for input, pulses, and leaves with the player's move.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/puzzle_view/effects/HitEffect.h"
#include "tests/game/puzzle/PuzzleSceneSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace puzzle_test;

namespace {

class HintEffectTest : public PuzzleSceneFixture {
protected:
    static HitEffect* Hint() {
        auto* w = Panel() ? Panel()->GetNowState<WaitingInputState>() : nullptr;
        HitEffect* h = w ? w->hitEffect.get() : nullptr;
        return h && h->IsLive() ? h : nullptr;
    }
    static engine::SpriteRenderer* GlowOf(engine::SpriteRenderer* copy) {
        engine::Transform* t = copy->transform()->Find("Glow");
        return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    }
};

TEST_F(HintEffectTest, AnIdleBoardShowsLitCopiesOfTheMoveUntilThePlayerMoves) {
    // The one move: (2,2) down makes three reds in row 1.
    Play(MakeStage(kStage, 12, {"R_Delete:6:9"}, {{{0, 1}, "6"}, {{1, 1}, "6"}, {{2, 2}, "6"}}));
    EXPECT_FALSE(Hint()) << "no hint while the player has only just got the board";
    const float opened = engine::Time::time();
    ASSERT_TRUE(FramesUntil([] { return Hint() != nullptr; }, 60));
    // 1.2 s after the rest began, of which 0.36 s passed before input opened.
    EXPECT_NEAR(engine::Time::time() - opened, 1.2f - 0.36f, 0.1f);

    HitEffect* hint = Hint();
    std::vector<engine::Vector2> lit;
    for (auto& ref : hint->Sprites) {
        engine::SpriteRenderer* copy = ref.get();
        if (!copy || !copy->gameObject()->activeSelf()) continue;
        BasePiece2* under = nullptr;
        for (engine::Vector2 c : {engine::Vector2(0, 1), engine::Vector2(1, 1), engine::Vector2(2, 2)})
            if (BasePiece2* p = Pool()->GetPiece(c); p && glm::distance(p->WorldPos(), copy->transform()->position()) < 1e-3f) {
                under = p;
                lit.push_back(c);
            }
        ASSERT_TRUE(under) << "a copy away from the move's pieces";
        EXPECT_EQ(copy->sprite, under->MainSpriteRenderer()->sprite) << "the copy shows its piece";
        engine::SpriteRenderer* glow = GlowOf(copy);
        ASSERT_TRUE(glow && glow->sprite) << "each copy has its halo";
        EXPECT_TRUE(glow->gameObject()->activeInHierarchy());
    }
    EXPECT_EQ(lit.size(), 3u);

    // Near the middle of a pulse the copy is opaque and swollen over its halo.
    Frames(static_cast<int>(0.45f * 30));
    engine::SpriteRenderer* copy = nullptr;
    for (auto& ref : hint->Sprites)
        if (ref && ref->gameObject()->activeSelf()) copy = ref.get();
    ASSERT_TRUE(copy);
    EXPECT_GT(copy->color.a, 0.9f);
    EXPECT_GT(copy->transform()->localScale().x, 1.1f);
    EXPECT_GT(GlowOf(copy)->color.a, 0.9f);

    Swap(2, 2, PuzzleInput::Dir::Down);
    Frames(1);
    EXPECT_FALSE(hint->IsLive()) << "the move takes the hint away";
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(hint->IsLive());
}

}  // namespace
