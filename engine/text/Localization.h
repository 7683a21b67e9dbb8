#pragma once
// Localisation: every user-visible text is written in Japanese and looked up by that
// text; a named term ("UI_TITLE_SEX_BOY") is looked up by its name. Tables live in the
// resources as Localization/<language code>.json:
//   {"language": "ja", "name": "日本語",
//    "texts": {"<Japanese source text>": "<translation>", ...},
//    "terms": {"UI_TITLE_SEX_BOY": "男の子", ...}}
// The current language starts as "ja". Main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

class Localization {
public:
    // The translation of a Japanese source text in the current language, or the source
    // text itself when the table has none (always so for Japanese without an entry).
    static std::string Get(std::string_view source);
    // A named term in the current language; empty when the table has none.
    static std::string GetTermTranslation(std::string_view term);
    static bool TryGetTermTranslation(std::string_view term, std::string& out);
    // The term name made from a text (a stored name, a server text): surrounding blanks
    // and every control character (line breaks, tabs) removed.
    static std::string GetValidTermName(std::string_view text);

    static const std::string& CurrentLanguageCode();
    // Switches to a language whose table exists (Japanese always works). False, with the
    // reason logged, for a code that is not a language code or has no table.
    static bool SetCurrentLanguageCode(const std::string& code);
    // The languages that have a table in the resources, sorted.
    static std::vector<std::string> AvailableLanguageCodes();

    // Puts a table in place from its JSON text (tests, tools); replaces one loaded before.
    static bool LoadTable(const std::string& code, std::string_view json, std::string* error = nullptr);
    // Back to Japanese with no tables loaded (the engine's reset does it too).
    static void Reset();
};

}  // namespace engine::text
