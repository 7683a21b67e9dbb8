// The effect pool: reuse order, callback and life countdowns, early stops, sequences.
#include "game/framework/fx/EffectManager.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/puzzle/ColorBombPieceEffect.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector3;
using Name = EffectManager::Name;

namespace {

// The template has a name and no components, so the EffectBase that the tests get back does not
// come from it.
std::shared_ptr<engine::Prefab> Template(const std::string& name) {
    return engine::Prefab::FromJson({{"name", name}, {"components", engine::Json::array()}});
}

// An empty prefab name leaves Prefab null, which stands for a row whose template is missing. Times
// are in seconds.
EffectPrefabData Row(Name name, float live, float callback, const std::string& prefab = "fx") {
    EffectPrefabData row;
    row.Name = name;
    row.Prefab = prefab.empty() ? nullptr : Template(prefab);
    row.LiveTime = live;
    row.CallbackTime = callback;
    return row;
}

class EffectManagerTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Init is left to each test, because the rows in EffectPrefabs have to be set before it
        // runs.
        manager = GameObject::Create("EffectManager")->AddComponent<EffectManager>();
    }
    // The effects of a name that are playing now, under the effect parent.
    int Live(Name name) const {
        int n = 0;
        // Counts by walking the parent's children, so idle effects still parented there are passed
        // over through IsLive().
        for (engine::Transform* t : manager->effectPanel->children())
            if (auto* e = t->gameObject()->GetComponent<EffectBase>(); e && e->EffectName() == name && e->IsLive()) ++n;
        return n;
    }
    EffectManager* manager = nullptr;
};

TEST_F(EffectManagerTest, CallbackAtItsTimeReturnAtItsLife) {
    // A life of 1.0 s and a callback at 0.3 s, with frames of 0.1 s. The checks sit at 0.2 and 0.5
    // s around the callback and at 0.8 and 1.2 s around the end, away from the exact times, so
    // rounding in the summed frame times cannot decide the result.
    manager->EffectPrefabs = {Row(Name::HitEffect, 1.0f, 0.3f)};
    manager->Init();
    int calls = 0;
    EffectBase* e = manager->PlayAndGet(Name::HitEffect, {1, 2, 0}, [&](EffectBase* self) {
        EXPECT_TRUE(self->IsLive()) << "called back while still playing";
        ++calls;
    });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->transform()->position(), Vector3(1, 2, 0));
    EXPECT_TRUE(e->IsLive());
    Frames(2);  // 0.2 s
    EXPECT_EQ(calls, 0);
    Frames(3);  // 0.5 s
    EXPECT_EQ(calls, 1);
    Frames(3);  // 0.8 s
    EXPECT_TRUE(e->IsLive());
    EXPECT_EQ(manager->IdleCount(Name::HitEffect), 0);
    Frames(4);  // 1.2 s
    EXPECT_FALSE(e->IsLive());
    EXPECT_EQ(manager->IdleCount(Name::HitEffect), 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(EffectManagerTest, AnEarlyStopCallsBackAtOnce) {
    manager->EffectPrefabs = {Row(Name::HitEffect, 1.0f, 0.3f)};
    manager->Init();
    int calls = 0;
    EffectBase* e = manager->PlayAndGet(Name::HitEffect, {}, [&](EffectBase*) { ++calls; });
    Frames(1);
    // Stopped at 0.1 s, before the callback is due at 0.3 s. No frame passes before the checks, so
    // the callback and the return to the pool both happen inside this call.
    e->StopImmediately();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(e->IsLive());
    EXPECT_EQ(manager->IdleCount(Name::HitEffect), 1);
    // One more second goes past both the callback time and the life, so a countdown left running
    // would show as a second call.
    Frames(10);
    EXPECT_EQ(calls, 1) << "the callback runs once";
}

TEST_F(EffectManagerTest, ANegativeCallbackTimeWaitsForTheEndAndANegativeLifeForAStop) {
    // The two rows are opposites: the first has a life of 0.5 s and no callback time, the second a
    // callback at 0.2 s and no end. At 0.4 s only the logo has called back, at 0.7 s the hit
    // effect has ended and called back too.
    manager->EffectPrefabs = {Row(Name::HitEffect, 0.5f, -1), Row(Name::ClearLogo, -1, 0.2f)};
    manager->Init();
    int hit = 0, logo = 0;
    manager->Play(Name::HitEffect, {}, [&](EffectBase*) { ++hit; });
    EffectBase* stays = manager->PlayAndGet(Name::ClearLogo, {}, [&](EffectBase*) { ++logo; });
    Frames(4);
    EXPECT_EQ(hit, 0);
    EXPECT_EQ(logo, 1);
    Frames(3);
    EXPECT_EQ(hit, 1) << "called back as it left play";
    Frames(30);
    EXPECT_TRUE(stays->IsLive()) << "a negative life plays until stopped";
}

TEST_F(EffectManagerTest, PlayOnALiveEffectOnlyReplacesItsCallback) {
    manager->EffectPrefabs = {Row(Name::HitEffect, 1.0f, 0.45f)};
    manager->Init();
    std::vector<std::string> calls;
    EffectBase* e = manager->PlayAndGet(Name::HitEffect, {}, [&](EffectBase*) { calls.push_back("first"); });
    Frames(3);
    // Played again at 0.3 s with the callback due at 0.45 s. Had this restarted the countdown, the
    // callback would come at 0.75 s and the list would still be empty at 0.5 s. The first callback
    // is replaced, not queued, so it never runs.
    e->Play([&](EffectBase*) { calls.push_back("second"); });
    Frames(2);  // 0.5 s after the first play: the countdown went on
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(EffectManagerTest, TheOldestIdleEffectIsTakenFirst) {
    manager->EffectPrefabs = {Row(Name::NormalPieceDelete, 0.25f, 0)};
    manager->Init();
    EffectBase* a = manager->PlayAndGet(Name::NormalPieceDelete, {});
    Frames(1);
    // a is 0.1 s into its life of 0.25 s here, so it cannot be reused. The two then end a frame or
    // so apart, which fixes their order in the idle queue.
    EffectBase* b = manager->PlayAndGet(Name::NormalPieceDelete, {});
    EXPECT_NE(a, b) << "none idle: a second object";
    Frames(6);
    EXPECT_EQ(manager->IdleCount(Name::NormalPieceDelete), 2);
    EXPECT_EQ(manager->PlayAndGet(Name::NormalPieceDelete, {}), a) << "a ended first";
    EXPECT_EQ(manager->PlayAndGet(Name::NormalPieceDelete, {}), b);
    // Both idle effects were taken by the two calls above and no frame has passed, so this one
    // needs a third object.
    EXPECT_NE(manager->PlayAndGet(Name::NormalPieceDelete, {}), a);

    // All three effects are playing, so the pool starts from zero idle ones and the prepared
    // objects alone make up the 3.
    manager->PrepareCacheObject(Name::NormalPieceDelete, 3);
    EXPECT_EQ(manager->IdleCount(Name::NormalPieceDelete), 3);
}

TEST_F(EffectManagerTest, EffectsThatMayNotBePooledAreDestroyed) {
    manager->EffectPrefabs = {Row(Name::HitEffect, 0.2f, 0)};
    manager->Init();
    EffectBase* e = manager->PlayAndGet(Name::HitEffect, {});
    // The flag is set on the playing object and read when it leaves play at 0.2 s, so it can still
    // be changed after Play.
    e->IsCanCache = false;
    int left = 0;
    e->onDestory = [&] { ++left; };
    // Taken while the object lives, since e must not be touched after the frames below have
    // destroyed it.
    engine::Ref<GameObject> go(e->gameObject());
    Frames(5);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(go) << "destroyed";
    EXPECT_EQ(manager->IdleCount(Name::HitEffect), 0);
}

TEST_F(EffectManagerTest, UnknownNamesAndMissingTemplatesYieldNothing) {
    // Two different gaps: ClearLogo has no row at all, while FailedLogo has a row with a null
    // template. Both give null and a log line with the effect's name, and the typed form gives
    // null as well.
    manager->EffectPrefabs = {Row(Name::FailedLogo, 1, 0, "")};
    manager->Init();
    engine::LogCapture log;
    EXPECT_EQ(manager->PlayAndGet(Name::ClearLogo, {}), nullptr);
    EXPECT_TRUE(log.Contains("EffectManager error : not exist effect prefab name is 'ClearLogo'  ..."));
    EXPECT_EQ(manager->PlayAndGet(Name::FailedLogo, {}), nullptr);
    EXPECT_TRUE(log.Contains("'FailedLogo'"));
    EXPECT_EQ(manager->PlayAndGet<ColorBombPieceEffect>(Name::FailedLogo, {}), nullptr);
}

TEST_F(EffectManagerTest, ClearAllEmptiesThePoolAndLiveEffectsNoLongerReturn) {
    manager->EffectPrefabs = {Row(Name::HitEffect, 0.2f, 0.5f)};
    manager->Init();
    EffectBase* idle = manager->PlayAndGet(Name::HitEffect, {});
    // 0.4 s is past the life of 0.2 s, so the effect is idle again and the next request takes it.
    Frames(4);
    EffectBase* live = manager->PlayAndGet(Name::HitEffect, {});  // takes the idle one
    EXPECT_EQ(live, idle);
    EffectBase* other = manager->PlayAndGet(Name::HitEffect, {});
    // With the first object playing, other had to be a new one. Stopping it puts it in the pool,
    // so ClearAll meets exactly one idle and one playing effect.
    other->StopImmediately();
    engine::Ref<GameObject> idleGo(other->gameObject());
    manager->ClearAll();
    Frames(1);
    EXPECT_FALSE(idleGo) << "idle effects are destroyed";
    EXPECT_EQ(EffectManager::Instance.get(), nullptr);
    // The playing effect is now well past its life of 0.2 s. It stays live because ending means
    // going back to a pool, and the manager's Instance is already null.
    Frames(5);
    EXPECT_TRUE(live->IsLive()) << "no pool to go back to";
}

TEST_F(EffectManagerTest, TheBuiltInTemplatesCarryTheirTimes) {
    // No rows are set here, so those found after Init are the built-in ones.
    manager->Init();
    auto find = [&](Name n) -> const EffectPrefabData* {
        for (auto& r : manager->EffectPrefabs)
            if (r.Name == n) return &r;
        return nullptr;
    };
    for (Name n : {Name::ColorBombLine, Name::ColorBomb_Effect1, Name::ColorBomb_Effect2, Name::ColorBombPieceEffect,
                   Name::NormalPieceDelete, Name::ClearLogo}) {
        const EffectPrefabData* row = find(n);
        ASSERT_NE(row, nullptr) << EffectManager::NameText(n);
        EXPECT_EQ(row->PrefabName(), EffectManager::NameText(n));
        EXPECT_GT(row->LiveTime, 0);
    }
    EXPECT_FLOAT_EQ(find(Name::ClearLogo)->LiveTime, 1.5f);
    // A negative callback time makes the callback wait for the end of the life, here 1.5 s.
    EXPECT_FLOAT_EQ(find(Name::ClearLogo)->CallbackTime, -1.0f) << "the win goes on when its logo has ended";
    for (const EffectPrefabData& r : manager->EffectPrefabs)
        EXPECT_NE(r.PrefabName(), "TapEffect") << "the tap effect is not a pool effect";
    EXPECT_NE(manager->PlayAndGet<ColorBombPieceEffect>(Name::ColorBombPieceEffect, {}), nullptr);
}

TEST_F(EffectManagerTest, ColorBombLinesFlyToThePiecesAndOnlyMarkedPiecesGetAnEffect) {
    manager->Init();
    const Vector3 bomb(0, 0, 0), p1(2, 0, 0), p2(0, -3, 0);
    bool over = false;
    // The checks below run without a frame in between, so the coroutine must do its first step,
    // which starts the lines and the piece effect, inside StartCoroutine.
    manager->StartCoroutine(manager->PlayColorBombLineEffect(
        bomb, {{p1, true}, {p2, false}}, PieceColor::Color06, PieceType::Bomb_Cross, [&] { over = true; }));
    EXPECT_EQ(Live(Name::ColorBombLine), 2);
    EXPECT_EQ(Live(Name::ColorBomb_Effect1), 1);
    EXPECT_EQ(Live(Name::ColorBombPieceEffect), 1) << "the false entry gets a line only";

    ColorBombPieceEffect* piece = nullptr;
    std::vector<EffectBase*> lines;
    // Lines are collected in child order, and the checks rely on it: lines[0] flies to p1 and
    // lines[1] to p2.
    for (engine::Transform* t : manager->effectPanel->children()) {
        auto* e = t->gameObject()->GetComponent<EffectBase>();
        if (!e || !e->IsLive()) continue;
        if (e->EffectName() == Name::ColorBombPieceEffect) piece = dynamic_cast<ColorBombPieceEffect*>(e);
        if (e->EffectName() == Name::ColorBombLine) lines.push_back(e);
    }
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->transform()->position(), p1);
    ASSERT_NE(piece->sprite->sprite, nullptr);
    EXPECT_EQ(piece->sprite->sprite->name, "Puzzle_Block03_Red01") << "a red cross bomb";
    ASSERT_EQ(lines.size(), 2u);
    // From p1 at (2, 0, 0) to the bomb at the origin the direction is (-2, 0, 0), which has the
    // unit vector (-1, 0, 0). The line itself starts at the bomb.
    Vector3 right = lines[0]->transform()->right();
    EXPECT_NEAR(right.x, -1, 1e-4) << "the right axis points from the piece to the bomb";
    EXPECT_EQ(lines[0]->transform()->position(), bomb);

    Frames(1);
    // The flight is linear: 0.1 / 0.25 = 0.4 of the 2 units gives 0.8.
    EXPECT_NEAR(lines[0]->transform()->position().x, 0.8f, 1e-4) << "0.1 of 0.25 s";
    Frames(2);
    // At 0.3 s the flight time is exceeded, yet the line rests on its target: without a limit it
    // would be at 2.4.
    EXPECT_NEAR(lines[0]->transform()->position().x, 2.0f, 1e-4);
    EXPECT_NEAR(lines[1]->transform()->position().y, -3.0f, 1e-4);
    Frames(1);
    EXPECT_EQ(Live(Name::ColorBomb_Effect2), 2) << "one at every line's end";
    EXPECT_FALSE(over);
    EXPECT_TRUE(piece->IsLive());
    // The end callback comes later than the second effects, somewhere between 0.4 and 1.0 s. By
    // then the marked piece's effect has been stopped as well.
    Frames(6);
    EXPECT_TRUE(over);
    EXPECT_FALSE(piece->IsLive()) << "stopped and back in the pool";
    EXPECT_EQ(manager->IdleCount(Name::ColorBombPieceEffect), 1);
}

TEST_F(EffectManagerTest, TheWarpCopyFallsAndIsCappedInWidth) {
    manager->Init();
    GameObject* piece = GameObject::Create("Piece_1_1");
    GameObject* wide = GameObject::Create("Piece_2_2");
    // A child of this name supplies the scale of the copy. The other piece has no such child, and
    // its copy gets full height with the capped width.
    GameObject* anim = GameObject::Create("AnimatorTransform");
    anim->transform()->SetParent(wide->transform(), false);
    anim->transform()->SetLocalScale({0.5f, 0.6f, 1});

    manager->PlayPieceFallingEffect(piece, {0, 0, 0}, {0, -2, 0}, 0.4f);
    manager->PlayPieceFallingEffect(wide, {5, 0, 0}, {5, -2, 0}, 0.4f);
    // The copy is found by the piece's own name behind the prefix copy_, so two pieces falling at
    // once stay distinct.
    engine::Transform* a = manager->effectPanel->Find("copy_Piece_1_1");
    engine::Transform* b = manager->effectPanel->Find("copy_Piece_2_2");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->localScale(), Vector3(EffectManager::WARP_MAX_SCALE_X, 1, 1));
    EXPECT_EQ(b->localScale(), Vector3(0.5f, 0.6f, 1)) << "0.774 or less is kept";
    // The copy is destroyed during the loop, so it is held through a Ref that can be asked whether
    // the object still exists.
    engine::Ref<GameObject> copy(a->gameObject());
    // 0.1 s frames over 0.4 s: a quarter of the way (0.5) per frame.
    float last = copy->transform()->position().y;
    EXPECT_EQ(last, 0);
    int moving = 0;
    for (int i = 0; i < 8 && copy; ++i) {
        Frames(1);
        if (!copy) break;
        float y = copy->transform()->position().y;
        // Frames without movement are not counted, so the test does not depend on the frame in
        // which the fall begins.
        if (y != last) {
            EXPECT_NEAR(y - last, -0.5f, 1e-4);
            ++moving;
        }
        // The copy must not drop below its target at -2, even in its last step.
        EXPECT_GE(y, -2.0f);
        last = y;
    }
    EXPECT_EQ(moving, 3) << "0.5, 1.0, 1.5 down, then removed";
    EXPECT_FALSE(copy) << "destroyed once it has fallen";
}

TEST_F(EffectManagerTest, ThePuzzlePreloadsOnlyThePartnersCutIn) {
    // Init is not called: PuzzlePreloadRows picks straight from the rows. ClearLogo has no
    // template and is therefore left out of every result.
    manager->EffectPrefabs = {Row(Name::NormalPieceDelete, 1, 0), Row(Name::SkillCutin_Cat_1, 1, 0),
                              Row(Name::SkillCutin_Cat_2, 1, 0), Row(Name::SkillCutin_Cat_20, 1, 0),
                              Row(Name::ClearLogo, 1, 0, "")};
    auto names = [&](int cat) {
        std::vector<std::string> out;
        for (auto* r : manager->PuzzlePreloadRows(cat)) out.push_back(EffectManager::NameText(r->Name));
        return out;
    };
    EXPECT_EQ(names(-1), (std::vector<std::string>{"NormalPieceDelete", "SkillCutin_Cat_1"})) << "-1 counts as cat 1";
    // Cat 2 must not bring in SkillCutin_Cat_20, as a comparison of name beginnings would.
    EXPECT_EQ(names(2), (std::vector<std::string>{"NormalPieceDelete", "SkillCutin_Cat_2"}));
    EXPECT_EQ(names(20), (std::vector<std::string>{"NormalPieceDelete", "SkillCutin_Cat_20"}));
    EXPECT_EQ(names(25), std::vector<std::string>{"NormalPieceDelete"}) << "no cut-in member: the rest still loads";
}

}  // namespace
