#pragma once
// A TrueType font for UI text. The default is the CJK gothic font of the system
// (fonts-ipafont-gothic); other fonts load from resources (".ttf"/".otf"). Each pixel size
// is opened once and kept, with the advances of the glyphs already measured.
//
// A font may carry a Latin companion that draws the printable ASCII characters: the
// default takes them from the proportional gothic of the same package, whose zero has no
// slash (the fixed-width gothic's slashed zero read badly in move counts and scores).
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
    // The font of file with the printable ASCII of latinFile (none when empty); a Latin
    // file that does not open leaves the font drawing everything (logged). Null when file
    // does not open.
    static std::shared_ptr<Font> FromFiles(const std::string& file, const std::string& latinFile);
    // The system CJK font; null (logged once) when it is not installed.
    static std::shared_ptr<Font> Default();
    // Where Default() found its file ("" when nowhere).
    static std::string DefaultFontFile();
    // Where Default() found its Latin companion ("" when nowhere: the CJK font draws all).
    static std::string DefaultLatinFontFile();

    // The font that draws printable ASCII (U+0021..U+007E) from now on; null: this one.
    // Characters the companion has no glyph for stay with this font.
    void SetLatin(std::shared_ptr<Font> latin);
    const std::shared_ptr<Font>& latin() const { return latin_; }
    // The font whose glyph shows for a code point: the companion or this font.
    Font* FaceFor(char32_t cp);
    // How far down a glyph of face is drawn so that its baseline meets this font's.
    int BaselineOffset(int pixelSize, Font* face);

    // Opened at this pixel size (clamped to 1..512), or null when the font does not open.
    TTF_Font* Get(int pixelSize);
    // Horizontal advance of a code point in pixels at this size and style (of the glyph
    // that shows: FaceFor): how far the renderer moves its pen. Synthetic bold and italic
    // draw the same glyph thicker or slanted on the same pen positions, so the style does
    // not change it.
    float Advance(int pixelSize, char32_t cp, int style = 0);
    // How far the ink of a style reaches past the pen at the end of a run (synthetic bold
    // thickens each glyph to the right); 0 for the plain style.
    float Overhang(int pixelSize, int style);
    // How far the ink of one glyph in a style reaches past its pen advance; 0 when it stays
    // inside. Bold reaches out by up to Overhang, less the glyph's own right bearing.
    float InkPastPen(int pixelSize, char32_t cp, int style);
    int LineSkip(int pixelSize);
    int Height(int pixelSize);
    bool ok() const { return !bytes_.empty(); }

private:
    struct Sized {
        TTF_Font* font = nullptr;
        std::unordered_map<char32_t, float> advances;
        float boldOverhang = -1;  // measured on first use
        std::map<std::pair<char32_t, int>, float> inkPastPen;  // by code point and style
    };
    std::string bytes_;  // the file; SDL_ttf reads glyphs from it as long as the font lives
    std::map<int, Sized> sizes_;
    std::shared_ptr<Font> latin_;
    std::vector<bool> latinHas_;  // by code point - 0x21: the companion has the glyph
};

}  // namespace engine
