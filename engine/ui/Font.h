#pragma once
// A TrueType font for UI text. The default is the CJK gothic font of the system
// (fonts-ipafont-gothic); other fonts load from resources (".ttf"/".otf"). Each pixel size
// is opened once and kept, with the advances of the glyphs already measured.
#include "engine/core/Object.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Font : public Asset {
public:
    ~Font() override;
    static std::vector<std::string> Extensions() { return {".ttf", ".otf"}; }
    static std::shared_ptr<Font> FromBytes(const std::string& name, std::string bytes, const std::string& ext,
                                           const std::string& origin);
    static std::shared_ptr<Font> FromFile(const std::string& file);
    // The system CJK font; null (logged once) when it is not installed.
    static std::shared_ptr<Font> Default();
    // Where Default() found its file ("" when nowhere).
    static std::string DefaultFontFile();

    // Opened at this pixel size (clamped to 1..512), or null when the font does not open.
    TTF_Font* Get(int pixelSize);
    // Horizontal advance of a code point in pixels at this size and style.
    float Advance(int pixelSize, char32_t cp, int style = 0);
    int LineSkip(int pixelSize);
    int Height(int pixelSize);
    bool ok() const { return !bytes_.empty(); }

private:
    struct Sized {
        TTF_Font* font = nullptr;
        std::unordered_map<uint64_t, float> advances;  // (style << 32) | code point
    };
    std::string bytes_;  // the file; SDL_ttf reads glyphs from it as long as the font lives
    std::map<int, Sized> sizes_;
};

}  // namespace engine
