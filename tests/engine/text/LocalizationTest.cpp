// Localisation lookup: source texts, named terms, the language code, the tables.
#include "engine/text/Localization.h"

#include "engine/core/Log.h"
#include "support/HeadlessTest.h"

#include <algorithm>

using engine::text::Localization;

namespace {

// Adds a small English table to the engine fixture. The tests start in Japanese, and English
// applies only after a test selects it.
class LocalizationTest : public HeadlessTest {
protected:
    // The table has gaps the tests rely on: one text with an empty translation and no term for
    // UI_TITLE_SEX_GIRL. A failed ASSERT here leaves only this helper, so the calling test would
    // run on.
    void LoadEnglish() {
        std::string error;
        ASSERT_TRUE(Localization::LoadTable("en", R"({
            "language": "en",
            "texts": {"通信エラー": "Connection error", "リトライしますか": ""},
            "terms": {"UI_TITLE_SEX_BOY": "Boy"}})", &error))
            << error;
    }
};

TEST_F(LocalizationTest, JapaneseIsTheSourceAndTheBuiltInTableHoldsTheTerms) {
    EXPECT_EQ(Localization::CurrentLanguageCode(), "ja");
    // A source text is its own key, so in Japanese the lookup gives back what it was asked for.
    EXPECT_EQ(Localization::Get("通信エラー"), "通信エラー");
    EXPECT_EQ(Localization::Get(""), "");
    EXPECT_EQ(Localization::GetTermTranslation("UI_TITLE_SEX_BOY"), "男の子");
    EXPECT_EQ(Localization::GetTermTranslation("UI_TITLE_SEX_GIRL"), "女の子");
    EXPECT_FALSE(Localization::GetTermTranslation("UI_EXCHANGE_DREWW_WARN").empty());
    // The preset value shows that a failed lookup leaves the output alone, while
    // GetTermTranslation answers an unknown term with an empty string.
    std::string out = "unchanged";
    EXPECT_FALSE(Localization::TryGetTermTranslation("UI_NO_SUCH_TERM", out));
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(Localization::GetTermTranslation("UI_NO_SUCH_TERM"), "");
    auto codes = Localization::AvailableLanguageCodes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), "ja"), codes.end());
}

TEST_F(LocalizationTest, AnotherLanguageTranslatesWhatItHasAndKeepsTheRest) {
    LoadEnglish();
    ASSERT_TRUE(Localization::SetCurrentLanguageCode("en"));
    EXPECT_EQ(Localization::CurrentLanguageCode(), "en");
    struct Case {
        const char* source;
        const char* shown;
    };
    const Case cases[] = {
        {"通信エラー", "Connection error"},
        {"リトライしますか", "リトライしますか"},  // an empty translation counts as none
        {"データダウンロードに失敗しました", "データダウンロードに失敗しました"},
    };
    for (const auto& c : cases) EXPECT_EQ(Localization::Get(c.source), c.shown) << c.source;
    EXPECT_EQ(Localization::GetTermTranslation("UI_TITLE_SEX_BOY"), "Boy");
    // Texts and terms differ when a translation is missing. A text can fall back to its Japanese
    // source, but a term name is no readable text, so the result is empty even though the Japanese
    // table has this term.
    EXPECT_EQ(Localization::GetTermTranslation("UI_TITLE_SEX_GIRL"), "") << "no fallback to another language";

    // The reset between engine runs goes back to Japanese.
    StopEngine();
    StartEngine();
    EXPECT_EQ(Localization::CurrentLanguageCode(), "ja");
    EXPECT_EQ(Localization::GetTermTranslation("UI_TITLE_SEX_BOY"), "男の子");
}

TEST_F(LocalizationTest, OnlyLanguagesWithATableAreChosen) {
    engine::LogCapture log;
    // A refused code leaves the current language as it was. The log tells a code without a table,
    // such as "fr", from text that is not a language code.
    for (const char* bad : {"fr", "../ja", "ja/../../etc", "", "JA", "j", "ja-", "ja-Latn-extra-long"})
        EXPECT_FALSE(Localization::SetCurrentLanguageCode(bad)) << bad;
    EXPECT_EQ(Localization::CurrentLanguageCode(), "ja");
    EXPECT_TRUE(log.Contains("no table for 'fr'"));
    EXPECT_TRUE(log.Contains("is not a language code"));
    EXPECT_TRUE(Localization::SetCurrentLanguageCode("ja"));

    std::string error;
    // A term's value must be a string, and the error names the offending key so the entry can be
    // found in a large table.
    EXPECT_FALSE(Localization::LoadTable("de", R"({"terms": {"A": 1}})", &error));
    EXPECT_NE(error.find("'A'"), std::string::npos) << error;
    EXPECT_FALSE(Localization::LoadTable("de", "not json", &error));
    // Neither failed load may leave a table behind, otherwise "de" could now be chosen.
    EXPECT_FALSE(Localization::SetCurrentLanguageCode("de"));
}

TEST_F(LocalizationTest, TermNamesLoseBlanksAtTheEndsAndControlCharacters) {
    struct Case {
        const char* text;
        const char* term;
    };
    // Control characters go wherever they stand, but a blank goes only at the ends: "a\tb c" loses
    // its tab and keeps the space, giving "ab c".
    const Case cases[] = {
        {"タマ", "タマ"},       {"  タマ \n", "タマ"},   {"UI_TITLE\r\n_SEX_BOY", "UI_TITLE_SEX_BOY"},
        {"a\tb c", "ab c"},     {"", ""},                {" \n ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Localization::GetValidTermName(c.text), c.term) << c.text;
    // The cleaned name has to match the key in the table exactly, which is what makes sloppy input
    // usable for a lookup.
    EXPECT_EQ(Localization::GetTermTranslation(Localization::GetValidTermName(" UI_TITLE_SEX_GIRL\n")), "女の子");
}

}  // namespace
