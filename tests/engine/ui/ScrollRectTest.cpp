// Scroll views inside something squashed flat (a window opening from a scale of 0) and
// positions that are no numbers: nothing may turn the content's place into NaN.
#include "UIFixture.h"

#include <cmath>
#include <limits>

using namespace engine;

namespace {

class ScrollRectTest : public UIFixture {
protected:
    // A 400x400 view with 1200 units of content, inside a window that can be scaled.
    void SetUp() override {
        UIFixture::SetUp();
        Canvas* c = MakeCanvas("Canvas");
        window = Rect(NewUI("Window", c->transform()));
        window->SetSizeDelta({600, 600});
        auto* view = MakeImage("ScrollView", window, {0, 0}, {400, 400});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = Rect(NewUI("Content", view->transform()));
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1200});
        scroll->content = Ref<RectTransform>(content);
        scroll->horizontal = false;
        Frames(1);
    }
    bool Finite() const {
        Vector3 p = content->localPosition();
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    }

    RectTransform* window = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, APositionSetWhileTheWindowIsFlatIsTakenOnceItHasASize) {
    window->SetLocalScale({0, 0, 1});
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_TRUE(Finite());
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0) << "reads back what was asked";
    Frames(2);
    EXPECT_TRUE(Finite()) << "frames of a flat window leave the content alone";
    window->SetLocalScale({1, 1, 1});
    Frames(1);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 0.1f) << "at the bottom once the window has grown";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollRectTest, PositionsThatAreNoNumbersAreIgnored) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    const float half = content->anchoredPosition().y;
    EXPECT_NEAR(half, 400, 0.1f);
    for (float v : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        scroll->SetVerticalNormalizedPosition(v);
        EXPECT_TRUE(Finite()) << v;
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, half) << v;
    }
}

// Whatever else sits in a flat window: positions set in world space and points mapped
// into it stay numbers, and no screen point lands inside it.
TEST_F(ScrollRectTest, AFlatParentKeepsItsChildrensPlacesFinite) {
    window->SetLocalScale({0, 0, 1});
    auto* child = Rect(NewUI("Child", window));
    child->SetLocalPosition({12, 34, 0});
    child->SetPosition({100, 200, 0});
    EXPECT_EQ(child->localPosition(), Vector3(12, 34, 0)) << "no local place reaches another world point";
    Vector3 back = window->InverseTransformPoint({5, 6, 7});
    EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y) && std::isfinite(back.z));
    EXPECT_FALSE(child->ContainsScreenPoint({375, 667}));
    Matrix4x4 m;
    EXPECT_FALSE(child->TryWorldToLocal(m));
    window->SetLocalScale({1, 1, 1});
    EXPECT_TRUE(child->TryWorldToLocal(m));
}

}  // namespace
