#include "UIFixture.h"

using namespace engine;

namespace {

// A centred text is placed by its measured width; when measure and render disagree, the
// ink lands off centre (a bold "CLEAR!" sat about 28 px to the left).
class BoldTextTest : public UIFixture {
protected:
    struct Ink {
        int left = -1, right = -1;
        float centre() const { return (static_cast<float>(left) + static_cast<float>(right)) / 2; }
    };

    // Columns of the frame with a lit pixel in the rows the text box covers.
    static Ink InkColumns(int top, int bottom) {
        Ink ink;
        for (int x = 0; x < 750; ++x)
            for (int y = top; y < bottom; ++y)
                if (Pixel(x, y).g > 0.5f) {
                    if (ink.left < 0) ink.left = x;
                    ink.right = x;
                    break;
                }
        return ink;
    }
};

TEST_F(BoldTextTest, CentredTextInkIsCentredInEveryStyle) {
    if (!Font::Default()) GTEST_SKIP() << "fonts-ipafont-gothic is not installed";
    Canvas* back = MakeCanvas("Back", -10);
    Stretch(MakeImage("Background", back->transform(), {0, 0}, {0, 0}, Color::black())->gameObject());
    Canvas* canvas = MakeCanvas("Canvas");
    auto* go = NewUI("Banner", canvas->transform());
    Rect(go)->SetSizeDelta({620, 140});
    auto* t = go->AddComponent<Text>();
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::white();

    struct Case {
        const char* text;
        int size;
        FontStyle style;
        float tolerance;  // the glyphs' own side bearings ("!" has a wide one on the right)
    };
    const Case cases[] = {
        {"CLEAR!", 96, FontStyle::Bold, 5},
        {"CLEAR!", 96, FontStyle::Normal, 9},
        {"OHO", 72, FontStyle::Bold, 3},
        {"ステージクリア", 60, FontStyle::Bold, 3},
        {"ステージクリア", 60, FontStyle::Normal, 3},
        {"<b>WIN</b> 3", 64, FontStyle::Normal, 4},
    };
    for (const Case& c : cases) {
        t->text = c.text;
        t->fontSize = c.size;
        t->fontStyle = c.style;
        CaptureFrame();
        Ink ink = InkColumns(667 - 70, 667 + 70);
        ASSERT_GE(ink.left, 0) << c.text << ": nothing drawn";
        EXPECT_NEAR(ink.centre(), 375, c.tolerance)
            << c.text << " style " << static_cast<int>(c.style) << ": ink " << ink.left << ".." << ink.right;
        // The pen advances of a style are the plain ones, so a line measures what it draws.
        EXPECT_NEAR(t->preferredWidth(), static_cast<float>(ink.right - ink.left + 1),
                    c.size * 0.25f + Font::Default()->Overhang(c.size, static_cast<int>(c.style)))
            << c.text;
    }
}

}  // namespace
