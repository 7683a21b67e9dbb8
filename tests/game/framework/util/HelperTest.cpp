// Scene-object search, copies, colours, float helpers and board rings.
#include "game/framework/util/Helper.h"
#include "game/framework/util/THelper.h"
#include "game/framework/util/ex.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// root
//   a
//     target (deep, in the earlier subtree)
//   b
//     c
//       target (deeper, later subtree)
//   target (direct)
//   "" (unnamed)
struct Tree {
    GameObject* root;
    GameObject *a, *aTarget, *b, *c, *cTarget, *direct, *unnamed;
    Tree() {
        root = GameObject::Create("root");
        a = Child(root, "a");
        aTarget = Child(a, "target");
        b = Child(root, "b");
        c = Child(b, "c");
        cTarget = Child(c, "target");
        direct = Child(root, "target");
        unnamed = Child(root, "");
    }
};

class HelperSceneTest : public HeadlessTest {};

TEST_F(HelperSceneTest, FindChildPrefersTheDirectChildThenTheEarlierSubtree) {
    Tree t;
    EXPECT_EQ(Helper::FindChild(t.root->transform(), "target", false), t.direct);
    EXPECT_EQ(THelper::FindChildCanNull(t.root->transform(), "target"), t.direct);
    t.direct->transform()->SetParent(nullptr);
    EXPECT_EQ(Helper::FindChild(t.root->transform(), "target", false), t.aTarget) << "earlier child's subtree wins";
    EXPECT_EQ(Helper::FindChild(t.root->transform(), "b/c", false), t.c) << "a name with / is a path";
}

TEST_F(HelperSceneTest, MissingChildrenGiveNullWithEachClassesOwnMessage) {
    Tree t;
    engine::LogCapture log;
    EXPECT_EQ(Helper::FindChild(t.root->transform(), "nope", false), nullptr);
    EXPECT_EQ(log.Text(), "") << "isLog false stays silent";
    EXPECT_EQ(Helper::FindChild(nullptr, t.root, "nope"), nullptr);
    EXPECT_TRUE(log.Contains("Helper -> FindChild(...) can't find child name is 'nope'  in 'root' ... "));
    log.Clear();
    EXPECT_EQ(THelper::FindChild(t.root->transform(), "nope"), nullptr);
    EXPECT_TRUE(log.Contains("Helper -> FindChild(...) can't child name is 'nope'  in 'root' ... "));
    log.Clear();
    EXPECT_EQ(THelper::FindChildCanNull(t.root->transform(), "nope"), nullptr);
    EXPECT_EQ(THelper::FindChildCanNull<engine::SpriteRenderer>(t.root->transform(), "a"), nullptr);
    EXPECT_EQ(log.Text(), "");

    EXPECT_EQ(Helper::FindChild<engine::SpriteRenderer>(nullptr, t.root, "a"), nullptr);
    EXPECT_TRUE(log.Contains("Helper -> FindChild(...) find child name is 'a'  in 'root' , but not exist component '"));
    EXPECT_TRUE(log.Contains("SpriteRenderer' in it ... "));
    auto* sr = t.aTarget->AddComponent<engine::SpriteRenderer>();
    EXPECT_EQ(THelper::FindChild<engine::SpriteRenderer>(t.a, "target"), sr);
    EXPECT_EQ(ex::FindChild<engine::SpriteRenderer>(t.a->transform(), "target"), sr);
    EXPECT_EQ(ex::FindChild<engine::SpriteRenderer>(t.root->transform(), "c"), nullptr) << "ex looks at direct children only";
}

TEST_F(HelperSceneTest, CollectorsWalkDepthFirstAndDifferOnTheEmptyName) {
    Tree t;
    EXPECT_EQ(Helper::GetAllChildren(t.root, "target"),
              (std::vector<GameObject*>{t.aTarget, t.cTarget, t.direct}));
    EXPECT_EQ(Helper::GetAllChildren(t.root, "").size(), 8u) << "root and every descendant";
    EXPECT_EQ(Helper::GetAllChildren(t.root, "").front(), t.root);
    EXPECT_EQ(THelper::GetAllChildren(t.root, ""), std::vector<GameObject*>{t.unnamed}) << "only unnamed objects";
    EXPECT_EQ(THelper::GetAllChildren(t.root, "target").size(), 3u);
    EXPECT_TRUE(Helper::GetAllChildren(nullptr, "").empty());
    EXPECT_TRUE(Helper::GetAllDirectChildren(nullptr).empty());
    EXPECT_EQ(Helper::GetAllDirectChildren(t.root), (std::vector<GameObject*>{t.a, t.b, t.direct, t.unnamed}));

    auto* r1 = t.root->AddComponent<engine::SpriteRenderer>();
    auto* r2 = t.cTarget->AddComponent<engine::SpriteRenderer>();
    auto* r3 = t.direct->AddComponent<engine::SpriteRenderer>();
    EXPECT_EQ(Helper::GetAllComponents<engine::SpriteRenderer>(t.root),
              (std::vector<engine::SpriteRenderer*>{r1, r2, r3}));

    auto found = THelper::FindChildren(t.root->transform(), "target");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], t.aTarget->transform());
    EXPECT_EQ(found[1], t.cTarget->transform());
    EXPECT_TRUE(THelper::FindChildren(t.aTarget->transform(), "target").empty()) << "parent itself is not listed";
}

TEST_F(HelperSceneTest, CopiesKeepTheirPlaceAndCopyPieceScalesLikeItsAnimatorTransform) {
    GameObject* parent = GameObject::Create("board");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* piece = Child(parent, "Piece_3_4");
    piece->transform()->SetLocalPosition({1, 2, 0});
    piece->transform()->SetLocalScale({2, 2, 1});
    GameObject* anim = Child(piece, "AnimatorTransform");
    anim->transform()->SetLocalScale({0.5f, 0.5f, 1});

    GameObject* copy = Helper::CopyGameObject(piece);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(copy->transform()->localScale(), Vector3(2, 2, 1));

    piece->SetActive(false);
    GameObject* shown = Helper::GetCopy(piece);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(shown->transform()->localScale(), Vector3(1)) << "GetCopy puts the scale back to 1";

    GameObject* panel = GameObject::Create("EffectPanel");
    GameObject* holder = Helper::CopyPiece(piece, panel->transform(), {3, 4, 0});
    EXPECT_EQ(holder->name, "copy_Piece_3_4");
    EXPECT_EQ(holder->transform()->parent(), panel->transform());
    EXPECT_EQ(holder->transform()->position(), Vector3(3, 4, 0));
    Vector3 s = holder->transform()->localScale();
    EXPECT_FLOAT_EQ(s.x, 1.0f) << "the world scale of AnimatorTransform: 2 x 0.5";
    ASSERT_EQ(holder->transform()->childCount(), 1);
    EXPECT_EQ(holder->transform()->GetChild(0)->localPosition(), Vector3(0));
    EXPECT_EQ(holder->transform()->GetChild(0)->localScale(), Vector3(1));

    anim->transform()->SetParent(nullptr);
    EXPECT_EQ(Helper::CopyPiece(piece, panel->transform(), {0, 0, 0})->transform()->localScale(), Vector3(1))
        << "without an AnimatorTransform the holder keeps scale 1";
}

TEST_F(HelperSceneTest, SortingLayersAreSavedAndRestored) {
    auto* sr = GameObject::Create("piece")->AddComponent<engine::SpriteRenderer>();
    sr->sortingLayerName = "Piece";
    sr->sortingOrder = 3;
    LayerData saved = ex::GetLayerData(sr);
    ex::ChangeLayer(sr, LayerData("Top", 40));
    EXPECT_EQ(sr->sortingLayerName, "Top");
    EXPECT_EQ(sr->sortingOrder, 40);
    ex::ChangeLayer(sr, saved);
    EXPECT_EQ(sr->sortingLayerName, "Piece");
    EXPECT_EQ(sr->sortingOrder, 3);
}

// --- no scene needed ---------------------------------------------------------------------

std::set<std::pair<int, int>> AsCells(const std::vector<Vector2>& v) {
    std::set<std::pair<int, int>> cells;
    for (auto p : v) cells.insert({static_cast<int>(p.x), static_cast<int>(p.y)});
    return cells;
}

TEST(HelperRings, RingsListTheCentreFirstAndEveryCellOnce) {
    const Vector2 c(4, 5);
    struct Case {
        const char* what;
        std::vector<Vector2> got;
        size_t count;
        int minRing, maxRing;  // Chebyshev distances covered after the centre
    };
    const Case cases[] = {
        {"FindRingV2(c, 0)", Helper::FindRingV2(c, 0), 1, 0, 0},
        {"FindRingV2(c, 1)", Helper::FindRingV2(c, 1), 9, 1, 1},
        {"FindRingV2(c, 2)", Helper::FindRingV2(c, 2), 25, 1, 2},
        {"FindOneRingV2(c, -1)", Helper::FindOneRingV2(c, -1), 1, 0, 0},
        {"FindOneRingV2(c, 0)", Helper::FindOneRingV2(c, 0), 9, 1, 1},
        {"FindOneRingV2(c, 1)", Helper::FindOneRingV2(c, 1), 17, 2, 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_EQ(k.got.size(), k.count);
        EXPECT_EQ(k.got.front(), c);
        EXPECT_EQ(AsCells(k.got).size(), k.count) << "no cell twice";
        for (size_t i = 1; i < k.got.size(); ++i) {
            int d = static_cast<int>(std::max(std::abs(k.got[i].x - c.x), std::abs(k.got[i].y - c.y)));
            EXPECT_GE(d, k.minRing);
            EXPECT_LE(d, k.maxRing);
        }
    }
    // The first ring's order: top edge rightwards from the top-left, then down, left, up.
    std::vector<Vector2> ring1 = Helper::FindOneRingV2(c, 0);
    EXPECT_EQ(ring1[1], Vector2(3, 6));
    EXPECT_EQ(ring1[2], Vector2(4, 6));
    EXPECT_EQ(ring1[3], Vector2(5, 6));
    EXPECT_EQ(ring1[4], Vector2(5, 5));
    EXPECT_EQ(ring1[5], Vector2(5, 4));
    EXPECT_EQ(ring1[6], Vector2(4, 4));
    EXPECT_EQ(ring1[7], Vector2(3, 4));
    EXPECT_EQ(ring1[8], Vector2(3, 5));
}

TEST(HelperRings, GetVector2sStepsByWayAndIgnoresUnknownWays) {
    std::vector<Vector2> out;
    Helper::GetVector2s(out, {0, 0}, 3, 1);
    Helper::GetVector2s(out, {0, 0}, 2, 2);
    Helper::GetVector2s(out, {0, 0}, 2, 3);
    Helper::GetVector2s(out, {0, 0}, 2, 4);
    Helper::GetVector2s(out, {0, 0}, 5, 0);
    Helper::GetVector2s(out, {0, 0}, 5, 5);
    EXPECT_EQ(out, (std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}, {0, 0}, {0, -1}, {0, 0}, {-1, 0}, {0, 0}, {0, 1}}));
}

TEST(HelperNumbers, GetLoopWrapsOnceEachWay) {
    const std::tuple<float, float, float> cases[] = {
        {-0.5f, 1, 0.5f}, {1.5f, 1, 0.5f}, {1, 1, 1}, {0, 1, 0}, {-1.5f, 1, -0.5f}, {2.5f, 1, 1.5f}, {370, 360, 10},
    };
    for (auto [value, limit, expected] : cases) EXPECT_FLOAT_EQ(Helper::GetLoop(value, limit), expected) << value;
}

TEST(HelperNumbers, SignAndTolerances) {
    EXPECT_EQ(Helper::GetSign(-0.1f), -1);
    EXPECT_EQ(Helper::GetSign(0), 1);
    EXPECT_EQ(Helper::GetSign(3), 1);
    EXPECT_TRUE(Helper::IsFloatEquals(1.0f, 1.00009f));
    EXPECT_FALSE(Helper::IsFloatEquals(1.0f, 1.0002f));
    EXPECT_TRUE(Helper::Equals(1.0f, 1.0009f));
    EXPECT_FALSE(Helper::Equals(1.0f, 1.0011f));
    EXPECT_TRUE(Helper::IsFloatEquals(1.0f, 1.4f, 0.5f));
    EXPECT_TRUE(Helper::DisLess({0, 0, 0}, {3, 4, 0}, 5.01f));
    EXPECT_FALSE(Helper::DisLess({0, 0, 0}, {3, 4, 0}, 5.0f));
    EXPECT_FALSE(THelper::IsDistanceLess({0, 0, 0}, {3, 4, 0}, 5.0f));
    EXPECT_TRUE(THelper::IsInRange({0, 0, 0}, 5.0f, {3, 4, 0})) << "the border is inside";
    EXPECT_FALSE(THelper::IsInRange({0, 0, 0}, 4.99f, {3, 4, 0}));
    engine::Rect r(10, 10, 4, 2);  // centred at (10, 10)
    EXPECT_TRUE(THelper::IsContains(r, {12, 11}));
    EXPECT_TRUE(THelper::IsContains(r, {8, 9}));
    EXPECT_FALSE(THelper::IsContains(r, {12.01f, 10}));
}

TEST(HelperColours, HexTextsBothWays) {
    EXPECT_EQ(Helper::ColorToHex(engine::Color::red()), "FF0000");
    EXPECT_EQ(Helper::ColorToHex(engine::Color(0, 128 / 255.0f, 1, 0.2f)), "0080FF") << "alpha is dropped";
    EXPECT_EQ(Helper::GetColorString("7", engine::Color::red()), "<color=#FF0000>7</color>");
    engine::Color c = Helper::HexToColor("1a2B3cff");
    EXPECT_NEAR(c.r * 255, 0x1a, 1e-3);
    EXPECT_NEAR(c.g * 255, 0x2b, 1e-3);
    EXPECT_NEAR(c.b * 255, 0x3c, 1e-3);
    EXPECT_EQ(c.a, 1.0f);
    EXPECT_EQ(Helper::ColorToHex(Helper::HexToColor("C0FFEE")), "C0FFEE");
}

TEST(HelperColours, BadHexGivesWhiteAndALogInsteadOfEndingTheFlow) {
    for (const char* bad : {"", "12345", "GG0000", "#FF0000"}) {
        engine::LogCapture log;
        EXPECT_EQ(Helper::HexToColor(bad), engine::Color::white()) << bad;
        EXPECT_TRUE(log.Contains("HexToColor")) << bad;
    }
}

}  // namespace
