/*
 * Checks where layout groups put their children and how large they make them, by building small
 * canvases in code and reading the rectangles back. Each layout test sets up a group with
 * children, runs a frame so that layout happens, then compares sizes through rect() and places
 * through TopLeft. One step forces a rebuild instead, to get the result with no frame in between.
 * The last test leaves layout and uses the log and the recorded draw calls to tell an Image whose
 * sprite can't be found from one that has none.
 */
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "UIFixture.h"

using namespace engine;

namespace {

class LayoutTest : public UIFixture {
protected:
    RectTransform* Child(Transform* parent, const std::string& name, Vector2 size) {
        auto* rt = Rect(NewUI(name, parent));
        rt->SetSizeDelta(size);
        return rt;
    }
    // Top-left corner of a child in its parent's rectangle, y downwards.
    static Vector2 TopLeft(RectTransform* rt) {
        // Corner 1 is the top left. World y grows upwards, so the vertical difference is parent
        // minus child and comes out positive below the parent's top edge. The parent must be a
        // RectTransform, and the result is in its units only while its world scale is 1.
        auto* p = rt->parentRectTransform();
        auto w = rt->worldCorners();
        auto pw = p->worldCorners();
        return {w[1].x - pw[1].x, pw[1].y - w[1].y};
    }
};

TEST_F(LayoutTest, GridPlacesCellsRowByRow) {
    Canvas* c = MakeCanvas("Canvas");
    auto* grid = Rect(NewUI("Grid", c->transform()));
    grid->SetSizeDelta({330, 400});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 5};
    g->padding.left = 5;
    g->padding.top = 7;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Child(grid, "c" + std::to_string(i), {10, 10}));
    Child(grid, "hidden", {10, 10})->gameObject()->SetActive(false);
    // Columns step by 100 + 10 and rows by 80 + 5, so cell 4, in row 1 and column 1, lands at 5 +
    // 110 = 115 and 7 + 85 = 92. The children's own 10 x 10 gives way to cellSize.
    Frames(1);
    // 330 wide: (330 - 5 + 10) / 110 = 3 columns.
    const Vector2 want[] = {{5, 7}, {115, 7}, {225, 7}, {5, 92}, {115, 92}, {225, 92}, {5, 177}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[static_cast<size_t>(i)]->rect().size(), Vector2(100, 80));
        Vector2 tl = TopLeft(cells[static_cast<size_t>(i)]);
        EXPECT_NEAR(tl.x, want[i].x, 1e-3f);
        EXPECT_NEAR(tl.y, want[i].y, 1e-3f);
    }
    // With two columns cell 2 opens the second row and moves from (225, 7) to (5, 92), though the
    // width would still hold three.
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    Frames(1);
    EXPECT_NEAR(TopLeft(cells[2]).x, 5, 1e-3f);
    EXPECT_NEAR(TopLeft(cells[2]).y, 92, 1e-3f);
}

TEST_F(LayoutTest, AVerticalListWithAFitterGrowsWithItsRows) {
    Canvas* c = MakeCanvas("Canvas");
    auto* content = Rect(NewUI("Content", c->transform()));
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // The anchors span the canvas's width, so -50 leaves 700 of 750. The height of 0 is only a
    // start value that the fitter replaces.
    content->SetSizeDelta({-50, 0});
    auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->padding.top = 20;
    v->padding.bottom = 20;
    v->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 4; ++i) {
        auto* row = Child(content, "row" + std::to_string(i), {0, 0});
        auto* le = row->gameObject()->AddComponent<LayoutElement>();
        le->SetPreferredHeight(i == 3 ? 120.0f : 80.0f);
        rows.push_back(row);
    }
    Frames(1);
    EXPECT_FLOAT_EQ(content->rect().height, 20 + 80 * 3 + 120 + 10 * 3 + 20);
    EXPECT_FLOAT_EQ(rows[0]->rect().width, 700) << "rows take the content's width";
    EXPECT_NEAR(TopLeft(rows[1]).y, 20 + 80 + 10, 1e-3f);
    EXPECT_NEAR(TopLeft(rows[3]).y, 20 + 3 * 90, 1e-3f);
    EXPECT_FLOAT_EQ(rows[3]->rect().height, 120);

    // An inactive row gives up its height and its gap: 430 - 80 - 10 = 340, and row 2 moves up to
    // the 110 that row 1 had.
    rows[1]->gameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_FLOAT_EQ(content->rect().height, 20 + 80 * 2 + 120 + 10 * 2 + 20) << "at once, without a frame";
    EXPECT_NEAR(TopLeft(rows[2]).y, 20 + 90, 1e-3f);
}

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibleWidth) {
    Canvas* c = MakeCanvas("Canvas");
    auto* bar = Rect(NewUI("Bar", c->transform()));
    bar->SetSizeDelta({600, 100});
    auto* h = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Off, so that only flexible widths share what is left: 600 - 20 - 100 - 100 = 380 goes to b,
    // which gets 100 + 380 = 480 and starts at 100 + 20.
    h->childForceExpandWidth = false;
    h->spacing = 20;
    auto* a = Child(bar, "a", {0, 0});
    auto* b = Child(bar, "b", {0, 0});
    a->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    auto* le = b->gameObject()->AddComponent<LayoutElement>();
    le->SetPreferredWidth(100);
    le->SetFlexibleWidth(1);
    Frames(1);
    EXPECT_FLOAT_EQ(a->rect().width, 100);
    EXPECT_FLOAT_EQ(b->rect().width, 480);
    EXPECT_NEAR(TopLeft(b).x, 120, 1e-3f);
    EXPECT_FLOAT_EQ(a->rect().height, 100) << "the other axis expands to the bar";
}

TEST_F(LayoutTest, AMissingSpriteIsLoggedAndDrawsNothing) {
    Canvas* c = MakeCanvas("Canvas");
    // Has to exist before Instantiate, since the message is expected from that call.
    LogCapture log;
    Json j = Json::parse(R"({"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
        {"type": "Image", "sprite": "Images/NoSuchPicture"}]})");
    GameObject* go = Instantiate(*Prefab::FromJson(j, "test"), c->transform());
    auto* img = go->GetComponent<Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_TRUE(img->missingSprite());
    EXPECT_TRUE(log.Contains("NoSuchPicture"));
    // Draw calls are matched by label, which carries the object's name.
    Graphics::SetRecording(true);
    Frames(2);
    for (auto& d : Graphics::drawCalls()) EXPECT_NE(d.label, "Icon");
    auto* plain = MakeImage("Fade", c->transform(), {0, 0}, {100, 100}, Color::black());
    Frames(1);
    bool drawn = false;
    for (auto& d : Graphics::drawCalls()) drawn = drawn || d.label == "Fade";
    EXPECT_TRUE(drawn) << "an image without a sprite draws its colour";
    (void)plain;
}

}  // namespace
