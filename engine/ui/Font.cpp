#include "engine/ui/Font.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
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

std::string FindSystemFont() {
    const char* fixed = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
    std::error_code ec;
    if (std::filesystem::exists(fixed, ec)) return fixed;
    // Fontconfig knows where other layouts put it; the command line is fixed.
    std::string out;
    if (FILE* p = popen("fc-match -f '%{file}' 'IPAGothic' 2>/dev/null", "r")) {
        char buf[512];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    if (!out.empty() && std::filesystem::exists(out, ec)) return out;
    return {};
}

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

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::string file = DefaultFontFile();
        if (!file.empty()) font = FromFile(file);
        if (!font) Log::Error("Font: the CJK font (fonts-ipafont-gothic) is not installed; texts are not drawn");
    }
    return font;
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

float Font::Advance(int pixelSize, char32_t cp, int) {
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
