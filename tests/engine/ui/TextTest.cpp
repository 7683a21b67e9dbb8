/*
 * Tests text from the line breaker up to the rendered label. The TextLayoutTest cases call
 * BreakLines and the rich text parser directly, with a made-up fixed advance per character, so
 * they need neither a font nor a canvas and their widths can be counted by hand. The TextTest
 * cases put Text components on a canvas and measure real glyphs, so they allow some tolerance and
 * skip themselves when there is no default font. They cover wrapping, overflow, best fit, sizing
 * by a fitter and how often a texture is drawn again.
 */
#include "UIFixture.h"

using namespace engine;
using engine::ui::BreakLines;
using engine::ui::ParseRichText;

namespace {

// Breaks text with the same advance for each character, so at 10 a width of 55 holds five.
// BreakLines works on code points and returns half-open index ranges, hence the decoding first and
// the encoding of each slice. In the cases below a width of -1 turns wrapping off and leaves only
// line feeds to break.
std::vector<std::string> Lines(const std::string& text, float width, float advance = 10) {
    std::u32string chars = ui::DecodeUtf8(text);
    std::vector<std::string> out;
    for (auto& l : BreakLines(chars, [&](size_t) { return advance; }, width))
        out.push_back(ui::EncodeUtf8(std::u32string_view(chars).substr(l.begin, l.end - l.begin)));
    return out;
}

using V = std::vector<std::string>;

TEST(TextLayoutTest, LatinBreaksBetweenWordsAndJapaneseBetweenCharacters) {
    struct Case {
        const char* text;
        float width;
        V lines;
    };
    const Case cases[] = {
        {"hello world foo", 55, {"hello", "world", "foo"}},
        {"hello world foo", 115, {"hello world", "foo"}},
        {"abcdefghij", 35, {"abc", "def", "ghi", "j"}},  // a word longer than the line is cut
        {"ルモラ", 15, {"ル", "モ", "ラ"}},
        {"ルモラ。", 25, {"ルモ", "ラ。"}},  // the full stop never starts a line
        {"「ルモラ」へ", 35, {"「ルモ", "ラ」へ"}},
        {"島へ go now", 45, {"島へ", "go", "now"}},
        {"a\nb\n\nc", -1, {"a", "b", "", "c"}},
        {"no wrap at all here", -1, {"no wrap at all here"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Lines(c.text, c.width), c.lines);
    }
}

TEST(TextLayoutTest, JapaneseLinesKeepPunctuationPhrasesAndNoShortLastLine) {
    struct Case {
        const char* text;
        float width;
        V lines;
    };
    // Widths here are exact multiples of the advance, so a line that fills the width to the last
    // unit must still fit. For the last line rule, eleven characters at five per line would split
    // 5, 5, 1. Two move down to give 5, 3, 3. In the final case the phrase of ten is longer than a
    // line, so it starts right after the space, and the tail of two then takes one from above.
    const Case cases[] = {
        // Closing punctuation and small kana never start a line, an opening bracket never ends one.
        {"ねこ、いぬ。", 30, {"ねこ、", "いぬ。"}},
        {"あいう「えお」", 40, {"あいう", "「えお」"}},
        {"ちょっとまってね", 40, {"ちょっと", "まってね"}},
        {"あいちょ", 30, {"あい", "ちょ"}},
        // A last line of one or two characters takes one or two from the line above.
        {"たてと横のピースをまとめて消せるよ。", 160, {"たてと横のピースをまとめて消せ", "るよ。"}},
        {"あいうえおかきくけこさ", 50, {"あいうえお", "かきく", "けこさ"}},
        {"あいうえおかきっよ。", 80, {"あいうえおか", "きっよ。"}},  // っ may not start the line
        {"ルモラ。", 25, {"ルモ", "ラ。"}},                         // no room, and the line above would be shorter
        {"ラインボムをプレゼント！\nたてと横", 120, {"ラインボムをプレゼント！", "たてと横"}},  // a line feed is no wrap
        // A space separates phrases: the line breaks there when the phrase after it fits.
        {"このステージをクリアすると 購入できるようになるよ", 180, {"このステージをクリアすると", "購入できるようになるよ"}},
        {"ねこ ブラッシング中", 80, {"ねこ", "ブラッシング中"}},
        {"アイテムを えらんで パズルを 有利に すすめよう", 120, {"アイテムを えらんで", "パズルを 有利に", "すすめよう"}},
        {"あ いいいいいいいいいい", 50, {"あ いいい", "いいいい", "いいい"}},  // the phrase would not fit anyway
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Lines(c.text, c.width), c.lines);
    }

    // The space a wrap leaves is neither drawn nor measured.
    std::u32string chars = ui::DecodeUtf8("ねこ ブラッシング中");
    auto lines = BreakLines(chars, [](size_t) { return 10.0f; }, 80);
    // An assert, since the indexing below needs both lines. The space is character 2: the first
    // line measures 2 * 10 without it and the second begins at 3.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].width, 20);
    EXPECT_EQ(lines[1].begin, 3u);
}

TEST(TextLayoutTest, RichTextColoursAndTagsThatDoNotRead) {
    auto t = ParseRichText("<color=#FF0000>赤</color>白<color=#00FF0080>半</color>", true);
    // style holds one index into styles per character, so the three characters have to be there
    // before they are indexed.
    ASSERT_EQ(ui::EncodeUtf8(t.chars), "赤白半");
    const auto& red = t.styles[t.style[0]];
    EXPECT_TRUE(red.hasColor);
    EXPECT_EQ(red.color, Color(1, 0, 0, 1));
    EXPECT_FALSE(t.styles[t.style[1]].hasColor) << "back to the label's colour";
    const auto& half = t.styles[t.style[2]];
    EXPECT_NEAR(half.color.g, 1, 1e-6f);
    EXPECT_NEAR(half.color.a, 128 / 255.0f, 1e-6f);

    struct Case {
        const char* in;
        const char* shown;
    };
    // Tags that are understood vanish from the shown text, even those that only change weight or
    // size. Anything else stays as typed, including a closing tag with no opening one that was
    // accepted.
    const Case cases[] = {
        {"<color=red>a</color>b", "ab"},
        {"<color=#12345>x</color>", "<color=#12345>x</color>"},  // five digits: not a colour; nor is the close
        {"<b>bold</b> and <i>it</i>", "bold and it"},
        {"<size=40>big</size>", "big"},
        {"a < b > c", "a < b > c"},
        {"<foo>bar</foo>", "<foo>bar</foo>"},
        {"</color>x", "</color>x"},
        {"<color=#0000FF>外<color=#FFFFFF>内</color>外</color>", "外内外"},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::StripRichText(c.in), c.shown) << c.in;

    // Stripping can't show which colour applies, so the nested case is parsed again to check that
    // a close returns to the enclosing colour and not to the label's.
    auto nested = ParseRichText("<color=#0000FF>外<color=#FFFFFF>内</color>外</color>", true);
    EXPECT_EQ(nested.styles[nested.style[0]].color, Color(0, 0, 1, 1));
    EXPECT_EQ(nested.styles[nested.style[1]].color, Color(1, 1, 1, 1));
    EXPECT_EQ(nested.styles[nested.style[2]].color, Color(0, 0, 1, 1)) << "the outer colour comes back";
    EXPECT_EQ(ui::EncodeUtf8(ParseRichText("<b>x</b>", false).chars), "<b>x</b>") << "rich text off";
}

class TextTest : public UIFixture {};

TEST_F(TextTest, JapaneseWrapsPerCharacterInANarrowBox) {
    if (!Font::Default()) GTEST_SKIP() << "fonts-ipafont-gothic is not installed";
    Canvas* c = MakeCanvas("Canvas");
    auto* go = NewUI("Name", c->transform());
    // At size 30 one full-width glyph fits into 40 units and two, at 60, do not.
    Rect(go)->SetSizeDelta({40, 200});
    auto* t = go->AddComponent<Text>();
    t->fontSize = 30;
    t->text = "ルモラ";
    EXPECT_EQ(t->lines(), (V{"ル", "モ", "ラ"}));
    EXPECT_NEAR(t->preferredWidth(), 90, 3) << "full-width glyphs, one em each";
    // Must be read while the box is still narrow, as the preferred height follows the wrapping and
    // the division by 3 counts on three lines.
    float oneLine = t->preferredHeight() / 3;
    EXPECT_GT(oneLine, 29);

    Rect(go)->SetSizeDelta({200, 200});
    EXPECT_EQ(t->lines(), V{"ルモラ"});
    // The tags must not count towards the width: the three glyphs take about 90 of the 100 units.
    t->text = "<color=#FF0000>ルモラ</color> island cats";
    Rect(go)->SetSizeDelta({100, 200});
    EXPECT_EQ(t->lines(), (V{"ルモラ", "island", "cats"}));

    // Only whole lines show in a short box; overflow shows them all.
    Rect(go)->SetSizeDelta({100, oneLine * 2 + 1});
    EXPECT_EQ(t->lineCount(), 2);
    t->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(t->lineCount(), 3);
    // Without a limit on the width nothing wraps, and the text has no line feed, so one line
    // remains.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(t->lineCount(), 1);
}

TEST_F(TextTest, BestFitShrinksToTheBoxAndAFitterSizesToTheText) {
    if (!Font::Default()) GTEST_SKIP() << "fonts-ipafont-gothic is not installed";
    Canvas* c = MakeCanvas("Canvas");
    auto* go = NewUI("Title", c->transform());
    Rect(go)->SetSizeDelta({120, 24});  // room for one line only
    auto* t = go->AddComponent<Text>();
    t->text = "コインが足りない";
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 40;
    // At 15 the eight glyphs take 8 * 15 = 120, just the box's width. At 16 they would need 128
    // and wrap, and 24 units of height have no room for a second line.
    int size = t->bestFitSize();
    EXPECT_GE(size, 13);
    EXPECT_LE(size, 15) << "eight full-width characters across 120 units";
    EXPECT_EQ(t->lineCount(), 1);

    auto* label = NewUI("Label", c->transform());
    auto* lt = label->AddComponent<Text>();
    lt->fontSize = 20;
    lt->text = "ハート";
    auto* fitter = label->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The fitter resizes the rectangle during layout, so a frame has to pass first. Three glyphs
    // at size 20 then give about 60.
    Frames(1);
    EXPECT_NEAR(Rect(label)->rect().width, 60, 2);
    EXPECT_GT(Rect(label)->rect().height, 19);
}

TEST_F(TextTest, UnchangedTextIsRenderedOnce) {
    if (!Font::Default()) GTEST_SKIP() << "fonts-ipafont-gothic is not installed";
    Graphics::SetRecording(true);
    Canvas* c = MakeCanvas("Canvas");
    auto* go = NewUI("Score", c->transform());
    Rect(go)->SetSizeDelta({300, 60});
    auto* t = go->AddComponent<Text>();
    t->text = "12,345";
    t->fontSize = 40;
    Frames(5);
    EXPECT_EQ(t->renderCount(), 1);
    // Alpha alone doesn't cause a new render, as the next step shows, so the count rises here only
    // because the default colour's RGB isn't white. The next step keeps the RGB and changes alpha
    // from 0.5 to 0.2.
    t->color = Color(1, 1, 1, 0.5f);
    Frames(2);
    EXPECT_EQ(t->renderCount(), 2) << "a new colour draws again";
    t->color = Color(1, 1, 1, 0.2f);
    Frames(2);
    EXPECT_EQ(t->renderCount(), 2) << "alpha alone is the tint";
    t->text = "12,346";
    Frames(2);
    EXPECT_EQ(t->renderCount(), 3);
    ASSERT_NE(t->renderedTexture(), nullptr);
}

}  // namespace
