#include "engine/ui/Font.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        static bool logged = false;
        if (!logged) Log::Errorf("Font: SDL_ttf does not start: {}", TTF_GetError());
        logged = true;
        return false;
    }
    return true;
}

// The file fontconfig names for a family. fc-match always answers, with a font of another
// family when this one is missing; a stem, when given, must match the file's name.
std::string FcMatch(const char* family, const char* stem) {
    std::string out;
    const std::string cmd = std::string("fc-match -f '%{file}' '") + family + "' 2>/dev/null";
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    std::error_code ec;
    if (out.empty() || !std::filesystem::exists(out, ec)) return {};
    if (!stem) return out;
    std::string found = std::filesystem::path(out).stem().string();
    std::transform(found.begin(), found.end(), found.begin(), [](unsigned char c) { return std::tolower(c); });
    return found == stem ? out : std::string();
}

// The fixed path first; fontconfig knows where other layouts put the file (the command
// line is fixed).
std::string FindFont(const char* fixed, const char* family, const char* stem) {
    std::error_code ec;
    if (std::filesystem::exists(fixed, ec)) return fixed;
    return FcMatch(family, stem);
}

// Any font beats none for the body text.
std::string FindSystemFont() {
    return FindFont("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", "IPAGothic", nullptr);
}

// Only the proportional gothic itself: a stand-in could be the fixed-width one again.
std::string FindLatinFont() {
    return FindFont("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", "IPAPGothic", "ipagp");
}

constexpr char32_t kLatinFirst = 0x21, kLatinLast = 0x7E;

[[maybe_unused]] const bool registered = [] {
    RegisterAssetFieldLoader(std::type_index(typeid(Font)),
                             [](const std::string& p) -> std::shared_ptr<Asset> { return Resources::Load<Font>(p); });
    return true;
}();

}  // namespace

Font::~Font() {
    for (auto& [size, s] : sizes_)
        if (s.font && TTF_WasInit()) TTF_CloseFont(s.font);
}

std::shared_ptr<Font> Font::FromBytes(const std::string& name, std::string bytes, const std::string&,
                                      const std::string&) {
    if (bytes.empty()) return nullptr;
    auto f = std::make_shared<Font>();
    f->bytes_ = std::move(bytes);
    f->name = name;
    if (!f->Get(16)) return nullptr;
    return f;
}

std::shared_ptr<Font> Font::FromFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream s;
    s << in.rdbuf();
    std::string stem = std::filesystem::path(file).stem().string();
    return FromBytes(stem, s.str(), std::filesystem::path(file).extension().string(), file);
}

std::string Font::DefaultFontFile() {
    static const std::string file = FindSystemFont();
    return file;
}

std::string Font::DefaultLatinFontFile() {
    static const std::string file = FindLatinFont();
    return file;
}

std::shared_ptr<Font> Font::FromFiles(const std::string& file, const std::string& latinFile) {
    std::shared_ptr<Font> font = FromFile(file);
    if (!font || latinFile.empty()) return font;
    if (std::shared_ptr<Font> latin = FromFile(latinFile)) font->SetLatin(std::move(latin));
    else
        Log::Warningf("Font: {} does not open; {} draws the digits too (with its slashed zero)", latinFile, font->name);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::string file = DefaultFontFile();
        if (!file.empty()) font = FromFiles(file, DefaultLatinFontFile());
        if (!font) Log::Error("Font: the CJK font (fonts-ipafont-gothic) is not installed; texts are not drawn");
        else if (DefaultLatinFontFile().empty())
            Log::Warning("Font: ipagp.ttf (fonts-ipafont-gothic) is not installed; digits show the slashed zero");
    }
    return font;
}

void Font::SetLatin(std::shared_ptr<Font> latin) {
    if (latin.get() == this) latin = nullptr;
    latin_ = std::move(latin);
    latinHas_.assign(kLatinLast - kLatinFirst + 1, false);
    TTF_Font* f = latin_ ? latin_->Get(16) : nullptr;
    if (!f) latin_ = nullptr;
    for (char32_t c = kLatinFirst; f && c <= kLatinLast; ++c)
        latinHas_[c - kLatinFirst] = TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0;
    // Measured with the other font's glyphs, the kept advances no longer hold.
    for (auto& [size, s] : sizes_) {
        s.advances.clear();
        s.inkPastPen.clear();
    }
}

Font* Font::FaceFor(char32_t cp) {
    if (latin_ && cp >= kLatinFirst && cp <= kLatinLast && latinHas_[cp - kLatinFirst]) return latin_.get();
    return this;
}

int Font::BaselineOffset(int pixelSize, Font* face) {
    if (!face || face == this) return 0;
    TTF_Font* mine = Get(pixelSize);
    TTF_Font* theirs = face->Get(pixelSize);
    return mine && theirs ? TTF_FontAscent(mine) - TTF_FontAscent(theirs) : 0;
}

TTF_Font* Font::Get(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) return it->second.font;
    if (!EnsureTtf() || bytes_.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) Log::Errorf("Font: {} does not open: {}", name, TTF_GetError());
    else TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    sizes_[pixelSize].font = f;
    return f;
}

namespace {

// Glyph metrics as the renderer lays the glyph out; a style change empties the font's glyph
// cache, so the style is only switched when it differs.
int MetricAdvance(TTF_Font* f, char32_t cp, int style) {
    if (TTF_GetFontStyle(f) != style) TTF_SetFontStyle(f, style);
    int adv = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), nullptr, nullptr, nullptr, nullptr, &adv) != 0) adv = 0;
    return adv;
}

// The right edge of a glyph's ink from its pen position (the bold metrics count the bold).
int MetricInkRight(TTF_Font* f, char32_t cp, int style) {
    if (TTF_GetFontStyle(f) != style) TTF_SetFontStyle(f, style);
    int maxx = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), nullptr, &maxx, nullptr, nullptr, nullptr) != 0) maxx = 0;
    return maxx;
}

}  // namespace

float Font::Advance(int pixelSize, char32_t cp, int style) {
    if (Font* face = FaceFor(cp); face != this) return face->Advance(pixelSize, cp, style);
    TTF_Font* f = Get(pixelSize);
    if (!f) return 0;
    auto& s = sizes_[std::clamp(pixelSize, 1, 512)];
    auto it = s.advances.find(cp);
    if (it != s.advances.end()) return it->second;
    // The metrics of a bold font count the bold overhang into every glyph's advance, while
    // the renderer places the glyphs of a run at their plain advances: measured with the
    // bold advance, a bold line came out wider than drawn and centred text sat left of
    // centre. The plain metrics are the pen positions the renderer uses for every style.
    const float adv = static_cast<float>(MetricAdvance(f, cp, TTF_STYLE_NORMAL));
    s.advances[cp] = adv;
    return adv;
}

float Font::Overhang(int pixelSize, int style) {
    if ((style & TTF_STYLE_BOLD) == 0) return 0;
    TTF_Font* f = Get(pixelSize);
    if (!f) return 0;
    auto& s = sizes_[std::clamp(pixelSize, 1, 512)];
    if (s.boldOverhang < 0) {
        // What the bold metrics add to a glyph is the width the bold ink grows by.
        const int plain = MetricAdvance(f, U' ', TTF_STYLE_NORMAL);
        const int bold = MetricAdvance(f, U' ', TTF_STYLE_BOLD);
        s.boldOverhang = static_cast<float>(std::max(0, bold - plain));
    }
    return s.boldOverhang;
}

float Font::InkPastPen(int pixelSize, char32_t cp, int style) {
    if (Font* face = FaceFor(cp); face != this) return face->InkPastPen(pixelSize, cp, style);
    TTF_Font* f = Get(pixelSize);
    if (!f) return 0;
    auto& s = sizes_[std::clamp(pixelSize, 1, 512)];
    const auto key = std::make_pair(cp, style);
    if (auto it = s.inkPastPen.find(key); it != s.inkPastPen.end()) return it->second;
    const float past = std::max(0.0f, static_cast<float>(MetricInkRight(f, cp, style)) - Advance(pixelSize, cp, style));
    s.inkPastPen[key] = past;
    return past;
}

int Font::LineSkip(int pixelSize) {
    TTF_Font* f = Get(pixelSize);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

int Font::Height(int pixelSize) {
    TTF_Font* f = Get(pixelSize);
    return f ? TTF_FontHeight(f) : pixelSize;
}

}  // namespace engine
