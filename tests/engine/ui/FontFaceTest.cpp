// Digits and Latin letters are drawn by the proportional gothic, whose zero has no slash;
// the fixed-width CJK gothic draws everything else. A Latin font that is missing leaves
// the CJK one drawing everything, logged.
#include "UIFixture.h"

#include "engine/core/Log.h"

#include <filesystem>

using namespace engine;

namespace {

class FontFaceTest : public UIFixture {
protected:
    struct Ink {
        int left = -1, top = -1, right = -1, bottom = -1;
        int middle = 0;  // inked pixels in the middle fifth of the box each way
    };

    // The ink of text drawn at size in font (null: the default), on its own texture.
    Ink Draw(const std::shared_ptr<Font>& font, const char* text, int size) {
        if (!canvas_) canvas_ = MakeCanvas("Canvas");
        auto* go = NewUI("Label", canvas_->transform());
        Rect(go)->SetSizeDelta({700, 400});
        auto* t = go->AddComponent<Text>();
        t->font = font;
        t->fontSize = size;
        t->text = text;
        t->alignment = TextAnchor::MiddleCenter;
        CaptureFrame();
        Ink ink;
        tex_ = t->renderedTexture();
        Object::Destroy(go);
        EXPECT_TRUE(tex_) << text << ": nothing rendered";
        for (int y = 0; tex_ && y < tex_->height(); ++y)
            for (int x = 0; x < tex_->width(); ++x)
                if (Inked(x, y)) {
                    if (ink.top < 0) ink.top = y;
                    ink.bottom = y;
                    if (ink.left < 0 || x < ink.left) ink.left = x;
                    ink.right = std::max(ink.right, x);
                }
        if (ink.left >= 0) ink.middle = InkedInTheMiddle(ink);
        return ink;
    }
    bool Inked(int x, int y) const { return tex_->GetPixel(x, y).a > 0.5f; }

    // A plain zero's hole, or the slash (or dot) of a slashed zero.
    int InkedInTheMiddle(const Ink& ink) const {
        const int w = ink.right - ink.left + 1, h = ink.bottom - ink.top + 1;
        int n = 0;
        for (int y = ink.top + h * 2 / 5; y < ink.top + h * 3 / 5; ++y)
            for (int x = ink.left + w * 2 / 5; x < ink.left + w * 3 / 5; ++x) n += Inked(x, y);
        return n;
    }

    Canvas* canvas_ = nullptr;
    std::shared_ptr<Texture> tex_;
};

TEST_F(FontFaceTest, DigitsComeFromTheLatinFontAndItsZeroHasNoSlash) {
    if (!Font::Default()) GTEST_SKIP() << "fonts-ipafont-gothic is not installed";
    if (Font::DefaultLatinFontFile().empty()) GTEST_SKIP() << "ipagp.ttf is not installed";
    Font* def = Font::Default().get();
    ASSERT_TRUE(def->latin());
    for (char32_t c : {U'0', U'9', U'A', U'z', U'!', U'~', U',', U'/'})
        EXPECT_EQ(def->FaceFor(c), def->latin().get()) << static_cast<int>(c);
    for (char32_t c : {U' ', U'あ', U'手', U'×', U'０', U'：'})
        EXPECT_EQ(def->FaceFor(c), def) << static_cast<int>(c) << ": stays with the CJK font";

    // The CJK font alone, as when the Latin one is missing: logged, and its zero is slashed.
    LogCapture log;
    auto alone = Font::FromFiles(Font::DefaultFontFile(), "/nonexistent/ipagp.ttf");
    ASSERT_TRUE(alone) << "a missing Latin font is no reason to lose the text";
    EXPECT_FALSE(alone->latin());
    EXPECT_EQ(alone->FaceFor(U'0'), alone.get());
    EXPECT_TRUE(log.Contains("/nonexistent/ipagp.ttf"));

    const Ink plain = Draw(nullptr, "0", 200);
    const Ink slashed = Draw(alone, "0", 200);
    ASSERT_GE(plain.left, 0);
    ASSERT_GE(slashed.left, 0);
    EXPECT_EQ(plain.middle, 0) << "the default zero is an open ring";
    EXPECT_GT(slashed.middle, 20) << "the fixed-width gothic's zero has ink inside";
    EXPECT_GT(def->Advance(40, U'0'), alone->Advance(40, U'0')) << "measured with the glyph that is drawn";
    EXPECT_EQ(def->Advance(40, U'あ'), alone->Advance(40, U'あ'));
}

// A Latin font with other vertical metrics is moved onto the CJK font's baseline.
TEST_F(FontFaceTest, ALatinFontWithAnotherAscentSitsOnTheSameBaseline) {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!Font::Default() || !Font::Default()->latin()) GTEST_SKIP() << "fonts-ipafont-gothic is not installed";
    if (!std::filesystem::exists(dejavu)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    auto mixed = Font::FromFiles(Font::DefaultFontFile(), dejavu);
    ASSERT_TRUE(mixed && mixed->latin());
    EXPECT_EQ(Font::Default()->BaselineOffset(200, Font::Default()->latin().get()), 0) << "one family, one ascent";
    ASSERT_LT(mixed->BaselineOffset(200, mixed->latin().get()), -5) << "the other font reaches higher";
    // "1" and "H" stand on the baseline in both Latin fonts (within 2 px at 200 px); the
    // ascents differ by 10 px.
    for (const char* text : {"1", "H"}) {
        const Ink own = Draw(nullptr, text, 200);
        const Ink other = Draw(mixed, text, 200);
        EXPECT_NEAR(other.bottom, own.bottom, 3) << text << ": the glyph's foot is on the baseline";
    }
}

}  // namespace
