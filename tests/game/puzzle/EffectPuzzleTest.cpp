// The puzzle's effects and sounds: the combo sound steps and their reset, the once-per-6-ms
// throttle, the piece animation repeat rule, flights that land (also level ones), the bomb
// gather, the hint copies and the last bonus's coin bag.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/puzzle_view/effects/BombGenerateEffect.h"
#include "game/puzzle_view/effects/ComboSEPlayer.h"
#include "game/puzzle_view/effects/EffectDigits.h"
#include "game/puzzle_view/effects/FlyToEffectBase.h"
#include "game/puzzle_view/effects/FlyToUIEffect.h"
#include "game/puzzle_view/effects/LastBounsCoinEffectCtrl.h"
#include "game/puzzle_view/effects/PieceAniControl.h"
#include "game/puzzle_view/effects/PieceEffect.h"
#include "game/puzzle_view/effects/PieceSEPlayer.h"
#include "game/puzzle/pieces/NormalPiece2.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <cmath>

using Name = EffectManager::Name;

namespace {

class EffectPuzzleTest : public HeadlessTest {
protected:
    void SetUp() override {
        StartEngine(1.0f / 60);
        pool = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
        pool->Init();  // the built-in templates under effect/
        SoundManager::Instance()->IsLog = true;
    }
    EffectManager* pool = nullptr;
};

TEST_F(EffectPuzzleTest, ComboSoundsClimbWithTheComboAndStartOverAfterAPause) {
    // Sound per step: the sixth deletion and every later one play the top sound.
    const SE expected[] = {SE::PieceDelete,       SE::PieceDelete_Comb1, SE::PieceDelete_Comb2, SE::PieceDelete_Comb3,
                           SE::PieceDelete_Comb4, SE::PieceDelete_Comb5, SE::PieceDelete_Comb5, SE::PieceDelete_Comb5};
    for (int step = 0; step < 8; ++step) EXPECT_EQ(ComboSEPlayer::SoundOfStep(step), expected[step]) << step;

    ComboSEPlayer combo;
    struct Beat {
        int deletions;  // in one frame
        int framesAfter;
        int comboAfter;
    };
    const float dt = 1.0f / 60;  // the board steps the combo by its frame time
    // Deletions in the same frame are 0 s apart: one sound and one step. Gaps under a
    // second keep climbing; a second's pause starts over.
    const Beat beats[] = {{1, 1, 1}, {4, 1, 2}, {1, 1, 3}, {1, 30, 4}, {1, 30, 5}, {1, 70, 0}, {3, 1, 1}};
    for (const Beat& b : beats) {
        for (int i = 0; i < b.deletions; ++i) combo.OnPieceDelete();
        for (int f = 0; f < b.framesAfter; ++f) {
            combo.Update(dt);
            Frames(1);
        }
        EXPECT_EQ(combo.now_combo, b.comboAfter);
    }
}

TEST_F(EffectPuzzleTest, ManyPiecesInOneFrameMakeOneSoundOfEachKind) {
    Frames(2);
    engine::LogCapture log;
    ComboSEPlayer combo;
    PieceSEPlayer pieces;
    for (int i = 0; i < 9; ++i) {
        combo.OnPieceDelete();
        pieces.PlayPieceFallOverSE();
        pieces.PlayAddSkillPointSE();
    }
    EXPECT_EQ(log.Count("PlaySE() : PieceDelete"), 1);
    EXPECT_EQ(log.Count("PlaySE() : PieceFallOver"), 1);
    EXPECT_EQ(log.Count("PlaySE() : AddSkillPoint"), 1);
    Frames(1);
    pieces.PlayPieceFallOverSE();
    EXPECT_EQ(log.Count("PlaySE() : PieceFallOver"), 2) << "the next frame is past the 6 ms";
}

TEST_F(EffectPuzzleTest, APieceAnimationAskedAgainOnlyRestartsTheRefusedSwapNudge) {
    auto* go = engine::GameObject::Create("piece");
    engine::GameObject::Create("AnimatorTransform")->transform()->SetParent(go->transform(), false);
    auto* ani = go->AddComponent<PieceAniControl>();
    ani->Init();
    int ends = 0;
    ani->Play(PieceAni::Fall, [&] { ++ends; });
    ani->Play(PieceAni::Fall, [&] { ends += 100; });  // nothing: Fall is playing
    Frames(30);
    EXPECT_EQ(ends, 1) << "the first fall ends once, the second ask was ignored";
    ani->Play(PieceAni::CannotMove_Left, [&] { ++ends; });
    Frames(5);
    ani->Play(PieceAni::CannotMove_Left, [&] { ++ends; });
    EXPECT_EQ(ends, 2) << "the nudge started over, ending the first one's wait";
    EXPECT_TRUE(ani->IsPlaying());
    Frames(30);
    EXPECT_EQ(ends, 3);
}

TEST_F(EffectPuzzleTest, FlightsLandOnTheirTargetsEvenWhenLevelWithThem) {
    // To a world point: lands at the callback time, onEnd after the play callback.
    std::vector<std::string> order;
    auto* coin = pool->PlayAndGet<FlyToEffectBase>(Name::LastBouns_Coin, {-1, -2, 0},
                                                   [&](EffectBase*) { order.push_back("play"); });
    ASSERT_TRUE(coin);
    coin->SetTarget({2, 3, 5}, [&] { order.push_back("end"); });
    const int frames = static_cast<int>(std::ceil(coin->CallbackTime() * 60)) + 2;
    Frames(frames);
    EXPECT_EQ(order, (std::vector<std::string>{"play", "end"}));
    EXPECT_NEAR(coin->transform()->position().x, 2, 1e-3);
    EXPECT_NEAR(coin->transform()->position().y, 3, 1e-3);
    EXPECT_EQ(coin->transform()->position().z, 0) << "flights stay in the board's plane";

    // To the display at the same height as the start: no NaN, the flight goes across.
    auto* up = pool->PlayAndGet<FlyToUIEffect>(Name::FlyToUIEffect, {-1.5f, 0, 0});
    ASSERT_TRUE(up);
    up->SetTarget(FlyToUIEffect::Type::Key, nullptr);
    up->targePos = engine::Vector3(1.5f, 0, 0);  // level with the start
    Frames(3);
    const engine::Vector3 p = up->transform()->position();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y)) << p.x << "," << p.y;
    EXPECT_NEAR(p.x, 1.5f, 0.6f) << "a level flight has its whole way behind it";
}

TEST_F(EffectPuzzleTest, AFlightToTheDisplayEndsWithItsPickUpBurst) {
    bool ended = false;
    auto* fly = pool->PlayAndGet<FlyToUIEffect>(Name::FlyToUIEffect, {0, -2, 0});
    ASSERT_TRUE(fly);
    fly->SetTarget(FlyToUIEffect::Type::MoveCountItem, [&] { ended = true; });
    fly->targePos = engine::Vector3(0, 3, 0);
    ASSERT_TRUE(fly->effectObjs[0]) << "the template has one picture per type";
    EXPECT_TRUE(fly->effectObjs[0]->activeSelf());
    EXPECT_FALSE(fly->effectObjs[3]->activeSelf());
    float lastY = -2;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        const float y = fly->transform()->position().y;
        EXPECT_GT(y, lastY) << "it keeps rising";
        lastY = y;
    }
    EXPECT_LT(lastY, 3.0f) << "8 % of the remaining height per frame never quite arrives";
    Frames(60);
    EXPECT_TRUE(ended);
    EXPECT_EQ(pool->IdleCount(Name::FlyToUIEffect), 1);
    Frames(40);
    EXPECT_EQ(pool->IdleCount(Name::CompassGet), 1) << "the pick-up burst played and went back to the pool";
}

TEST_F(EffectPuzzleTest, TheCoinBagCountsArrivingCoinsAndFliesNoneOnceHidden) {
    LastBounsCoinEffectCtrl coins;
    pool->StartCoroutine(coins.ShowCoinBag());
    ASSERT_TRUE(coins.IsShown());
    EXPECT_EQ(coins.coinCount, 10) << "no stage row: 10 first-reward coins";
    ASSERT_TRUE(coins.text);
    EXPECT_EQ(coins.text->Value(), 10);

    // A bomb of the last bonus goes off: one coin flies in.
    auto* bombGo = engine::GameObject::Create("bomb");
    bombGo->transform()->SetPosition({1, -1, 0});
    auto* bomb = bombGo->AddComponent<NormalPiece2>();
    coins.AddCoin(bomb);
    Frames(60);
    EXPECT_EQ(coins.coinCount, 11);
    EXPECT_EQ(coins.text->Value(), 11);

    // A coin in the air when the bag goes lands nowhere; later bombs fly no coin.
    coins.AddCoin(bomb);
    coins.HideCoinBag();
    const int idle = pool->IdleCount(Name::LastBouns_Coin);
    coins.AddCoin(bomb);
    EXPECT_EQ(pool->IdleCount(Name::LastBouns_Coin), idle) << "no coin taken from the pool";
    Frames(60);
    EXPECT_EQ(coins.coinCount, 11);
    EXPECT_FALSE(coins.IsShown());
}

}  // namespace
