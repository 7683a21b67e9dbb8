/*
 * Pins down the arithmetic that ties anchors, pivot, sizeDelta and anchored position to a
 * rectangle and a local position, in both directions. Most tests hang a child under the 400 x 200
 * parent from MakeParent, change one side of the relation and read the other. They cover a table
 * of anchor setups, edge offsets, a parent that is resized, positions written directly, a change
 * of parent, and loading from JSON followed by copying. No test runs a frame, so the getters must
 * be right straight after a setter.
 */
#include "engine/assets/Prefab.h"
#include "UIFixture.h"

using namespace engine;

namespace {

class RectTransformTest : public UIFixture {
protected:
    // A 400 x 200 parent with its pivot in the middle, at the origin.
    RectTransform* MakeParent() {
        // With no parent and the pivot at the origin, world positions of its children equal their
        // local ones. Its edges lie at x = -200 and 200 and y = -100 and 100, which the expected
        // numbers below build on.
        auto* go = NewUI("Parent", nullptr);
        auto* rt = Rect(go);
        rt->SetSizeDelta({400, 200});
        return rt;
    }
};

// A failure is reported at these two lines whoever called, so what has to name the value that was
// compared.
void ExpectVec(Vector2 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionGiveTheRectangleAndLocalPosition) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        // Qualified because plain Rect here is the helper that gets the RectTransform of an
        // object. The rectangle is relative to the child's own pivot, while local is where that
        // pivot lies from the parent's pivot.
        engine::Rect rect;
        Vector2 local;
        Vector2 offsetMin, offsetMax;
    };
    // Size is the anchor span plus sizeDelta, and the rectangle starts at -pivot * size. offsetMin
    // is anchored - sizeDelta * pivot, offsetMax is anchored + sizeDelta * (1 - pivot). For the
    // top bar: width 400 + 0, height 0 + 60, y from -60 to 0, local y 100 - 10 = 90, offsetMin.y
    // -10 - 60 = -70 and offsetMax.y -10.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {0, 0}, {-50, -25}, {50, 25}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {0, 0, 100, 50}, {-190, -80}, {10, 20}, {110, 70}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-190, -95, 380, 190}, {0, 0}, {10, 5}, {-10, -5}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, -10}, {-200, -60, 400, 60}, {0, 90}, {0, -70}, {0, -10}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {30, 30}, {-5, 5}, {-30, 0, 30, 30}, {195, -95}, {-35, 5}, {-5, 35}},
        {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {80, 40}, {10, 0}, {-20, -30, 80, 40}, {10, 0}, {-10, -30}, {70, 10}},
    };
    RectTransform* parent = MakeParent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = Rect(NewUI(c.name, parent));
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        engine::Rect r = rt->rect();
        EXPECT_NEAR(r.x, c.rect.x, 1e-3f);
        EXPECT_NEAR(r.y, c.rect.y, 1e-3f);
        EXPECT_NEAR(r.width, c.rect.width, 1e-3f);
        EXPECT_NEAR(r.height, c.rect.height, 1e-3f);
        ExpectVec(Vector2(rt->localPosition()), c.local, "localPosition");
        ExpectVec(rt->offsetMin(), c.offsetMin, "offsetMin");
        ExpectVec(rt->offsetMax(), c.offsetMax, "offsetMax");
        // Corners: bottom-left, top-left, top-right, bottom-right, in world space.
        auto w = rt->worldCorners();
        ExpectVec(Vector2(w[0]), c.local + Vector2(c.rect.x, c.rect.y), "bottom-left");
        ExpectVec(Vector2(w[2]), c.local + Vector2(c.rect.xMax(), c.rect.yMax()), "top-right");
    }
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchorsKeepTheOtherEdge) {
    RectTransform* parent = MakeParent();
    auto* rt = Rect(NewUI("child", parent));
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    // Offsets are measured from the anchors, here the parent's corners, and positive means right
    // and up. So the width is 400 - 10 - 30 = 360, the height 200 - 20 - 40 = 140, and the top
    // right is at (200 - 30, 100 - 40).
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_FLOAT_EQ(rt->rect().width, 360);
    EXPECT_FLOAT_EQ(rt->rect().height, 140);
    auto w = rt->worldCorners();
    ExpectVec(Vector2(w[0]), {-190, -80}, "bottom-left follows offsetMin");
    ExpectVec(Vector2(w[2]), {170, 60}, "top-right follows offsetMax");

    // Both anchors now sit on one point, so the span is 0 and the width asked for is sizeDelta.x
    // itself. Once they are stretched again below, sizeDelta.y has to become 50 - 200 = -150.
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_FLOAT_EQ(rt->rect().width, 50);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    EXPECT_FLOAT_EQ(rt->rect().height, 50);
    EXPECT_FLOAT_EQ(rt->sizeDelta().y, -150) << "the anchors span 200, so sizeDelta absorbs the rest";
}

TEST_F(RectTransformTest, StretchedChildrenFollowTheirParentsSize) {
    RectTransform* parent = MakeParent();
    auto* bar = Rect(NewUI("bar", parent));
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({-20, 40});
    auto* icon = Rect(NewUI("icon", bar));
    icon->SetAnchors({1, 0.5f}, {1, 0.5f});
    icon->SetSizeDelta({20, 20});
    icon->SetAnchoredPosition({-10, 0});

    // The change has to pass through two levels: the bar becomes 600 - 20 = 580 wide, its right
    // end lies at 290, and the icon hangs 10 to the left of that.
    parent->SetSizeDelta({600, 300});
    EXPECT_FLOAT_EQ(bar->rect().width, 580);
    EXPECT_FLOAT_EQ(bar->position().y, 150) << "still hangs from the parent's top edge";
    EXPECT_FLOAT_EQ(icon->position().x, 290 - 10) << "still anchored to the bar's right end";
    EXPECT_EQ(icon->anchoredPosition(), Vector2(-10, 0));
}

TEST_F(RectTransformTest, DirectWritesOfPositionAreTakenIntoTheAnchoredPosition) {
    RectTransform* parent = MakeParent();
    auto* rt = Rect(NewUI("child", parent));
    rt->SetAnchors({0, 0}, {0, 0});
    // The anchor is the parent's bottom left, (-200, -100), so -150 and -50 read back as 50 and
    // 50. z has no anchor and passes through unchanged.
    rt->SetLocalPosition({-150, -50, 3});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(50, 50));
    EXPECT_EQ(rt->anchoredPosition3D(), Vector3(50, 50, 3));
    rt->SetPosition({0, 0, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(200, 100));
    // The anchor moves to (-100, -50). The anchored position is what is kept, so the local
    // position gives way: -100 + 200 = 100 and -50 + 100 = 50.
    parent->SetSizeDelta({200, 100});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(200, 100)) << "the anchor moved, the offset from it stays";
    EXPECT_EQ(Vector2(rt->localPosition()), Vector2(100, 50));
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPlaceOrTheWorldPlace) {
    RectTransform* a = MakeParent();
    auto* b = Rect(NewUI("other", nullptr));
    b->SetSizeDelta({100, 100});
    b->SetLocalPosition({1000, 0, 0});
    auto* rt = Rect(NewUI("child", a));
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetAnchoredPosition({-10, -10});

    // Passing false keeps the anchored position and lets the world position change: the top right
    // of b is (1050, 50), less 10 each way.
    rt->SetParent(b, false);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-10, -10));
    EXPECT_EQ(rt->position(), Vector3(1040, 40, 0)) << "at the same anchors of the new parent";

    // Passing true does the opposite. The top right of a is (200, 100), so staying at (1040, 40)
    // takes an anchored position of (840, -60).
    rt->SetParent(a, true);
    EXPECT_EQ(rt->position(), Vector3(1040, 40, 0));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(840, -60));
}

TEST_F(RectTransformTest, PrefabsAndCopiesCarryTheRectangle) {
    Json j = Json::parse(R"({"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}],
        "children": [{"name": "Inner", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                      "offsetMin": [10, 20], "offsetMax": [-30, -40]}]},
                     {"name": "Tag", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
                      "pivot": [0, 1], "sizeDelta": [50, 20], "anchoredPosition": [5, -5]}]}]})");
    auto prefab = Prefab::FromJson(j, "test");
    GameObject* go = Instantiate(*prefab);
    ASSERT_NE(go, nullptr);
    // The cast gives null both when the child isn't found and when it has a plain Transform, so
    // the asserts below cover either case.
    auto* inner = dynamic_cast<RectTransform*>(go->transform()->Find("Inner"));
    auto* tag = dynamic_cast<RectTransform*>(go->transform()->Find("Tag"));
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(tag, nullptr);
    EXPECT_FLOAT_EQ(inner->rect().width, 360);
    EXPECT_FLOAT_EQ(inner->rect().height, 140);
    // The tag's anchor and pivot are both top left: (-200 + 5, 100 - 5).
    EXPECT_EQ(Vector2(tag->position()), Vector2(-195, 95));

    GameObject* copy = Instantiate(go);
    auto* tag2 = dynamic_cast<RectTransform*>(copy->transform()->Find("Tag"));
    ASSERT_NE(tag2, nullptr);
    EXPECT_EQ(tag2->anchoredPosition(), Vector2(5, -5));
    EXPECT_EQ(tag2->sizeDelta(), Vector2(50, 20));
    EXPECT_EQ(tag2->pivot(), Vector2(0, 1));
    EXPECT_FLOAT_EQ(dynamic_cast<RectTransform*>(copy->transform()->Find("Inner"))->offsetMax().x, -30);
}

}  // namespace
