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
        // Runs of the CJK font and of the Latin one for the digits, in one line.
        {"あと20手", 60, FontStyle::Bold, 3},
        {"×12 スコア 1,250", 56, FontStyle::Normal, 4},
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

// Synthetic bold inks past the pen of a line's last glyph; a texture only as wide as the
// pens cut the right edge off the last stroke of "CLEAR" and "WIN".
TEST_F(BoldTextTest, ABoldLineKeepsTheWholeInkOfItsLastGlyph) {
    if (!Font::Default()) GTEST_SKIP() << "fonts-ipafont-gothic is not installed";
    Canvas* canvas = MakeCanvas("Canvas");
    auto* go = NewUI("Caption", canvas->transform());
    Rect(go)->SetSizeDelta({700, 200});
    auto* t = go->AddComponent<Text>();
    t->alignment = TextAnchor::MiddleLeft;
    t->color = Color::white();
    t->fontSize = 96;

    // The rightmost column of the rendered texture holding any ink, and the texture's width.
    auto inkRight = [&](const char* text, FontStyle style) {
        t->text = text;
        t->fontStyle = style;
        CaptureFrame();
        const auto& tex = t->renderedTexture();
        EXPECT_TRUE(tex) << text;
        if (!tex) return std::pair{-1, 0};
        int right = -1;
        for (int x = 0; x < tex->width(); ++x)
            for (int y = 0; y < tex->height(); ++y)
                if (tex->GetPixel(x, y).a > 0.05f) {
                    right = x;
                    break;
                }
        return std::pair{right, tex->width()};
    };
    const float overhang = Font::Default()->Overhang(96, static_cast<int>(FontStyle::Bold));
    ASSERT_GT(overhang, 2) << "bold at 96 px thickens visibly";
    struct Case {
        const char* plain;
        const char* bold;
        FontStyle boldStyle;
    };
    const Case cases[] = {
        {"CLEAR", "CLEAR", FontStyle::Bold},
        {"WIN", "WIN", FontStyle::Bold},
        {"ステージクリア", "ステージクリア", FontStyle::Bold},
        {"WIN", "<b>WIN</b>", FontStyle::Normal},  // a bold tag on plain text
    };
    for (const Case& c : cases) {
        const auto [plainRight, plainWidth] = inkRight(c.plain, FontStyle::Normal);
        const auto [boldRight, boldWidth] = inkRight(c.bold, c.boldStyle);
        ASSERT_GE(plainRight, 0) << c.plain;
        EXPECT_LT(plainRight, plainWidth - 1) << c.plain << ": the plain ink ends inside";
        EXPECT_LT(boldRight, boldWidth - 1) << c.bold << ": the bold ink reaches the texture's edge";
        EXPECT_GE(static_cast<float>(boldRight - plainRight), overhang - 1.5f)
            << c.bold << ": the last stroke is " << boldRight - plainRight << " px wider, bold adds " << overhang;
    }
}

}  // namespace
