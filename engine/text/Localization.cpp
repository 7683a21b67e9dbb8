/*
 * Looks up translations in per-language tables that are read from the resources on first use and
 * kept in one shared state. Lookups go through the current language code to its cached table, and
 * a miss falls back to the source text or an empty term. Codes passed in by callers are checked
 * for shape before they reach a resource path, and the current code changes only once its table is
 * known to exist. Resetting drops the tables, so they are read again on the next lookup.
 */
#include "engine/text/Localization.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace engine::text {
namespace {

// The transparent comparison std::less<> lets find take a string_view without building a string
// for the lookup.
struct Table {
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, std::string, std::less<>> terms;
};

struct LocState {
    std::string current = "ja";
    std::map<std::string, std::optional<Table>> tables;  // nullopt: looked for, not found
    bool hooked = false;
};

LocState& S() {
    static LocState s;
    if (!s.hooked) {
        // Set before the hook is added, so that a nested call could not add a second one. Reset
        // leaves the flag alone, which keeps the hook registered once.
        s.hooked = true;
        Engine::AddResetHook([] { Localization::Reset(); });
    }
    return s;
}

// "ja", "en", "zh-Hant", "pt-BR": a lower-case language and an optional region or script.
// Codes become part of a resource path, so nothing else gets through.
bool IsLanguageCode(std::string_view code) {
    // Without a dash, find gives npos and substr takes the whole code as the language.
    size_t dash = code.find('-');
    std::string_view lang = code.substr(0, dash);
    if (lang.size() < 2 || lang.size() > 3) return false;
    if (!std::all_of(lang.begin(), lang.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return false;
    if (dash == std::string_view::npos) return true;
    std::string_view rest = code.substr(dash + 1);
    // A second dash is not alphanumeric, so "zh-Hant-TW" is refused.
    return rest.size() >= 2 && rest.size() <= 8 &&
           std::all_of(rest.begin(), rest.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

std::optional<Table> Parse(std::string_view json, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Table> {
        if (error) *error = why;
        return std::nullopt;
    };
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the next check covers both cases. A missing part leaves its map empty, while one entry
    // that is not a string refuses the whole table.
    nlohmann::json j = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (!j.is_object()) return fail("not a JSON object");
    Table t;
    for (const char* part : {"texts", "terms"}) {
        if (!j.contains(part)) continue;
        if (!j[part].is_object()) return fail(std::string(part) + " is not an object");
        auto& into = std::string_view(part) == "texts" ? t.texts : t.terms;
        for (const auto& [k, v] : j[part].items()) {
            if (!v.is_string()) return fail(std::string(part) + " entry '" + k + "' is not a text");
            into[k] = v.get<std::string>();
        }
    }
    return t;
}

// The pointer leads into the map and stays good while other languages are added, but not after
// Reset or once LoadTable replaces this language.
const Table* TableFor(const std::string& code) {
    auto& s = S();
    auto it = s.tables.find(code);
    if (it == s.tables.end()) {
        std::optional<Table> t;
        auto asset = Resources::Load<TextAsset>("Localization/" + code);
        // A text asked for before the resource folders are known (a record built while the
        // program starts) finds no table; that miss is not kept, so later texts find it.
        if (!asset) return nullptr;
        // An unreadable table is stored as nullopt, so its error is logged once and not on each
        // lookup.
        std::string error;
        t = Parse(asset->text, &error);
        if (!t) Log::Errorf("Localization: the table for '{}' is unreadable: {}", code, error);
        it = s.tables.emplace(code, std::move(t)).first;
    }
    return it->second ? &*it->second : nullptr;
}

}  // namespace

std::string Localization::Get(std::string_view source) {
    // An empty translation counts as missing here, so the source text shows; a term with an empty
    // text counts as found.
    if (const Table* t = TableFor(S().current))
        if (auto it = t->texts.find(source); it != t->texts.end() && !it->second.empty()) return it->second;
    return std::string(source);
}

// On failure out keeps its old content; GetTermTranslation relies on this to return its empty
// string.
bool Localization::TryGetTermTranslation(std::string_view term, std::string& out) {
    const Table* t = TableFor(S().current);
    if (!t) return false;
    auto it = t->terms.find(term);
    if (it == t->terms.end()) return false;
    out = it->second;
    return true;
}

std::string Localization::GetTermTranslation(std::string_view term) {
    std::string out;
    TryGetTermTranslation(term, out);
    return out;
}

std::string Localization::GetValidTermName(std::string_view text) {
    std::string out;
    for (char c : text) {
        // As a signed char, a byte of a multi-byte UTF-8 character would be negative and be
        // dropped as a control character.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) continue;
        out.push_back(c);
    }
    // Trimming comes after the control characters are gone, so "\t UI A \n" gives "UI A". Only the
    // ASCII space is trimmed at the ends.
    size_t start = out.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    size_t end = out.find_last_not_of(' ');
    return out.substr(start, end - start + 1);
}

const std::string& Localization::CurrentLanguageCode() { return S().current; }

bool Localization::SetCurrentLanguageCode(const std::string& code) {
    if (!IsLanguageCode(code)) {
        Log::Warningf("Localization: '{}' is not a language code", code.substr(0, 40));
        return false;
    }
    // Japanese needs no table because the source texts already are the Japanese ones. For other
    // codes this call also loads the table.
    if (code != "ja" && !TableFor(code)) {
        Log::Warningf("Localization: no table for '{}'; staying with '{}'", code, S().current);
        return false;
    }
    S().current = code;
    return true;
}

std::vector<std::string> Localization::AvailableLanguageCodes() {
    std::set<std::string> codes;
    for (const auto& path : ListResourceFolder("Localization", {".json"})) {
        // For a path without a slash, npos + 1 wraps to 0 and the whole path is taken.
        std::string code = path.substr(path.rfind('/') + 1);
        if (IsLanguageCode(code) && TableFor(code)) codes.insert(code);
    }
    // Adds languages put in place by LoadTable, which may have no resource file; the set removes
    // duplicates and sorts.
    for (const auto& [code, t] : S().tables)
        if (t) codes.insert(code);
    return {codes.begin(), codes.end()};
}

bool Localization::LoadTable(const std::string& code, std::string_view json, std::string* error) {
    if (!IsLanguageCode(code)) {
        if (error) *error = "not a language code";
        return false;
    }
    // Parsed before anything is stored, so a bad text leaves the earlier table in use.
    auto t = Parse(json, error);
    if (!t) return false;
    S().tables[code] = std::move(t);
    return true;
}

void Localization::Reset() {
    auto& s = S();
    s.current = "ja";
    s.tables.clear();
}

}  // namespace engine::text
