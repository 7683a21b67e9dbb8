/*
 * Does the non-template part of the data layer's helpers: the error logs behind the JSON
 * accessors, name and path text conversion, folder copying and Unix time. The functions keep no
 * state and can be called in any order. Text helpers work byte by byte and return new strings.
 * Folder copying reports file system errors through error codes, and logs only failed file copies.
 */
#include "game/data/store/DataUtility.h"

#include "engine/core/Log.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Data {

namespace {

// The cast matters: std::toupper is undefined for a negative char, which bytes of non-ASCII text
// can be.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// existed says whether dst was there before this copy began. Below a newly created folder,
// overwrite is passed on as true.
void CopyInto(const std::filesystem::path& src, const std::filesystem::path& dst, bool overwrite, bool existed) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(src, ec)) {
        const fs::path target = dst / entry.path().filename();
        if (entry.is_directory(ec)) {
            const bool subExisted = fs::exists(target, ec);
            if (!subExisted) fs::create_directories(target, ec);
            CopyInto(entry.path(), target, overwrite || !existed, subExisted);
        } else if (overwrite || !fs::exists(target, ec)) {
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, ec);
            if (ec) engine::Log::Errorf("CopyDirectory: {} : {}", target.string(), ec.message());
        }
    }
}

}  // namespace

void Utility::LogNoKey(const std::string& key) { engine::Log::Error(key + " : No Key in Response Json!"); }

void Utility::LogWrongKind(const std::string& key) { engine::Log::Error(key + " : unexpected value kind in Response Json"); }

std::string Utility::ToPascalCase(std::string_view text) {
    // Returns early, so a lone "_" is kept, while in longer texts underscores are dropped.
    if (text.size() < 2) {
        std::string out(text);
        for (char& c : out) c = Upper(c);
        return out;
    }
    std::string out;
    out.reserve(text.size());
    bool start = true;
    for (char c : text) {
        if (c == '_') {
            start = true;
            continue;
        }
        // Letters inside a word keep their case: "user_ID" gives "UserID".
        out += start ? Upper(c) : c;
        start = false;
    }
    return out;
}

std::string Utility::ToCamelCase(std::string_view text) {
    if (text.size() <= 1) return std::string(text);
    std::vector<std::string_view> pieces;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsWhite(text[i])) ++i;
        std::size_t b = i;
        while (i < text.size() && !IsWhite(text[i])) ++i;
        // Only non-empty pieces are kept, so piece[0] below always exists; text of several blanks
        // gives an empty result.
        if (i > b) pieces.push_back(text.substr(b, i - b));
    }
    std::string out;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        std::string piece(pieces[p]);
        if (p == 0) {
            for (char& c : piece) c = Lower(c);
        } else {
            piece[0] = Upper(piece[0]);
        }
        out += piece;
    }
    return out;
}

std::string Utility::StartCapital(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = i == 0 ? Upper(out[i]) : Lower(out[i]);
    return out;
}

std::string Utility::GetPathWithoutExtension(std::string_view path) {
    std::string out(path);
    const std::string ext = std::filesystem::path(out).extension().string();
    // An empty ext would match at the same position forever in the loop below.
    if (ext.empty()) return out;
    // Cuts folder names too: "a.png/b.png" gives "a/b".
    for (std::size_t pos = out.find(ext); pos != std::string::npos; pos = out.find(ext, pos)) out.erase(pos, ext.size());
    return out;
}

std::string Utility::TrimString(std::string_view text, std::string_view start, std::string_view end) {
    if (!start.empty() && text.substr(0, start.size()) == start) text.remove_prefix(start.size());
    // Tests what is left after the start was cut: "aba" with "ab" and "ba" gives "a". The size
    // check keeps the subtraction from wrapping around.
    if (!end.empty() && text.size() >= end.size() && text.substr(text.size() - end.size()) == end)
        text.remove_suffix(end.size());
    return std::string(text);
}

void Utility::CopyDirectory(const std::string& source, const std::string& destination, bool overwrite) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(source, ec)) return;
    // Must be read before the folder is created, as CopyInto depends on the earlier state.
    const bool existed = fs::exists(destination, ec);
    if (!existed) {
        fs::create_directories(destination, ec);
        fs::permissions(destination, fs::status(source, ec).permissions(), ec);
    }
    CopyInto(source, destination, overwrite, existed);
}

std::int64_t Utility::ConvertToUnixTime(const DateUtils::DateTime& date) {
    const std::int64_t ticks = date.Ticks - DateUtils::UNIX_EPOCH.Ticks;
    // Division truncates toward zero, so half a second before 1970 gives 0, not -1.
    return ticks / DateUtils::DateTime::TicksPerSecond;
}

}  // namespace Data
