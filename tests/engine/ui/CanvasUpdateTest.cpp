// The canvases are sized and laid out only when something under them changed. These
// cases change one thing each way a game does (a method, a public field, an object shown,
// added, removed or reordered) and check the layout followed; and that a frame in which
// nothing changed lays nothing out.
#include "UIFixture.h"

#include "engine/ui/LayoutRebuilder.h"

#include <functional>

using namespace engine;

namespace {

// Counts the layout passes over its object.
class LayoutProbe : public UIBehaviour, public ILayoutSelfController {
public:
    // The engine's shutdown destroys objects without disabling them first.
    ~LayoutProbe() override { LayoutRebuilder::Unregister(this); }
    int passes = 0;
    void SetLayoutHorizontal() override { ++passes; }
    void SetLayoutVertical() override {}

protected:
    void InternalEnable() override {
        UIBehaviour::InternalEnable();
        LayoutRebuilder::Register(this);
    }
    void InternalDisable() override {
        LayoutRebuilder::Unregister(this);
        UIBehaviour::InternalDisable();
    }
};

class CanvasUpdateTest : public UIFixture {
protected:
    // A column of three labelled rows that fits its height to them, on its own canvas.
    void BuildColumn() {
        canvas = MakeCanvas("Canvas");
        column = Rect(NewUI("Column", canvas->transform()));
        column->SetSizeDelta({400, 0});
        group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->childControlHeight = true;
        group->childForceExpandHeight = false;
        column->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        probe = column->gameObject()->AddComponent<LayoutProbe>();
        for (int i = 0; i < 3; ++i) rows.push_back(Row("row" + std::to_string(i), 50));
        Frames(2);
    }
    RectTransform* Row(const std::string& name, float height) {
        auto* rt = Rect(NewUI(name, column));
        auto* e = rt->gameObject()->AddComponent<LayoutElement>();
        e->SetPreferredHeight(height);
        return rt;
    }
    float Height() const { return column->rect().height; }
    // Runs a frame and tells whether the column was laid out in it.
    bool LaidOut() {
        const int before = probe->passes;
        Frames(1);
        return probe->passes > before;
    }

    Canvas* canvas = nullptr;
    RectTransform* column = nullptr;
    VerticalLayoutGroup* group = nullptr;
    LayoutProbe* probe = nullptr;
    std::vector<RectTransform*> rows;
};

TEST_F(CanvasUpdateTest, AFrameWithoutChangesLaysNothingOut) {
    BuildColumn();
    EXPECT_FLOAT_EQ(Height(), 150);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(LaidOut()) << "frame " << i;
    // Moving a row is no change of sizes.
    rows[0]->SetAnchoredPosition({5, 5});
    EXPECT_FALSE(LaidOut());
}

TEST_F(CanvasUpdateTest, EachKindOfChangeLaysTheColumnOutAgain) {
    BuildColumn();
    struct Change {
        const char* name;
        std::function<void()> make;
        float height;  // the column's height after it
    };
    Text* label = nullptr;
    const std::vector<Change> changes = {
        {"a public field of the group", [&] { group->spacing = 10; }, 170},
        {"a padding field", [&] { group->padding.top = 6; }, 176},
        {"a row hidden", [&] { rows[1]->gameObject()->SetActive(false); }, 116},
        {"a row shown again", [&] { rows[1]->gameObject()->SetActive(true); }, 176},
        {"a row added", [&] { rows.push_back(Row("row3", 30)); }, 216},
        {"a row's preferred size", [&] { rows[3]->gameObject()->GetComponent<LayoutElement>()->SetPreferredHeight(40); },
         226},
        {"a row destroyed", [&] { Object::DestroyImmediate(rows[3]->gameObject()); rows.pop_back(); }, 176},
        {"a label added as a row",
         [&] {
             auto* rt = Rect(NewUI("label", column));
             label = rt->gameObject()->AddComponent<Text>();
             label->fontSize = 20;
             label->text = "one";
         },
         -1},
        {"the label's text grows a line", [&] { label->text = "one\ntwo"; }, -1},
        {"the label's font size", [&] { label->fontSize = 30; }, -1},
        {"a layout marked by hand", [&] { LayoutRebuilder::MarkLayoutForRebuild(column); }, -1},
    };
    float last = Height();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.make();
        EXPECT_TRUE(LaidOut());
        if (c.height >= 0) {
            EXPECT_FLOAT_EQ(Height(), c.height);
        } else if (std::string(c.name) != "a layout marked by hand") {
            EXPECT_GT(Height(), last);
        }
        last = Height();
        EXPECT_FALSE(LaidOut()) << "and then stays still";
    }
}

TEST_F(CanvasUpdateTest, RowsReorderedAreLaidOutInTheirNewOrder) {
    BuildColumn();
    const float firstY = rows[0]->localPosition().y;
    rows[2]->SetAsFirstSibling();
    EXPECT_TRUE(LaidOut());
    EXPECT_FLOAT_EQ(rows[2]->localPosition().y, firstY);
}

TEST_F(CanvasUpdateTest, ACanvasFollowsTheScreenItsScalerAndChangesToItsRectangle) {
    Canvas* c = MakeCanvas("Canvas");
    auto* rt = c->rectTransform();
    auto* scaler = c->GetComponent<CanvasScaler>();
    Frames(1);
    EXPECT_EQ(rt->sizeDelta(), Vector2(750, 1334));

    Screen::SetSize(375, 667);
    Frames(1);
    EXPECT_EQ(rt->sizeDelta(), Vector2(750, 1334)) << "the scaler keeps the reference width";
    EXPECT_FLOAT_EQ(c->scaleFactor(), 0.5f);

    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    Frames(1);
    EXPECT_EQ(rt->sizeDelta(), Vector2(375, 667));

    // Code that resizes a root canvas by hand is put right on the next frame.
    rt->SetSizeDelta({10, 10});
    Frames(1);
    EXPECT_EQ(rt->sizeDelta(), Vector2(375, 667));
    Screen::SetSize(750, 1334);
}

TEST_F(CanvasUpdateTest, ANestedCanvasFindsItsNewParentCanvasAfterAMove) {
    Canvas* a = MakeCanvas("A", 1);
    Canvas* b = MakeCanvas("B", 2);
    auto* inner = NewUI("Inner", a->transform())->AddComponent<Canvas>();
    Frames(1);
    EXPECT_EQ(inner->rootCanvas(), a);
    inner->transform()->SetParent(b->transform(), false);
    EXPECT_EQ(inner->rootCanvas(), b);
    a->SetEnabled(false);
    inner->transform()->SetParent(a->transform(), false);
    EXPECT_EQ(inner->rootCanvas(), inner) << "a disabled canvas is no parent";
}

// The moved object need not be UI itself: a plain holder carries a canvas along, and the
// canvas below hears of its new place all the same.
TEST_F(CanvasUpdateTest, ACanvasCarriedByAPlainHolderFindsItsNewParentCanvas) {
    Canvas* a = MakeCanvas("A", 1);
    Canvas* b = MakeCanvas("B", 2);
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetParent(a->transform(), false);
    auto* inner = NewUI("Inner", NewUI("Middle", holder->transform())->transform())->AddComponent<Canvas>();
    Frames(1);
    ASSERT_EQ(inner->rootCanvas(), a);
    holder->transform()->SetParent(b->transform(), false);
    EXPECT_EQ(inner->rootCanvas(), b);
    holder->transform()->SetParent(nullptr, false);
    EXPECT_EQ(inner->rootCanvas(), inner);
}

}  // namespace
