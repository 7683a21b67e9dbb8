/*
 * Lays out styled text, renders it to a texture and draws that texture as one quad. MakeKey
 * gathers the inputs of a layout, LayoutFor computes or reuses the layout for that key, and Render
 * paints its lines onto a surface. Layout and rendering work in pixels, while rectangles and
 * preferred sizes are in canvas units, so values are multiplied or divided by the scale at each
 * crossing. Draw renders again only when the key or the baked colour changes; tint and alpha are
 * applied to the quad.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float CanvasScale(const Text* t) {
    Canvas* c = t->canvas();
    if (!c) return 1;
    float s = c->rootCanvas()->scaleFactor();
    return s > 0 ? s : 1;
}

// Tags can add bold or italic but not remove what the base style sets. The base is cast straight
// to SDL_ttf bits, so FontStyle's values must match them.
int StyleBits(FontStyle base, const ui::TextStyle& s) {
    int bits = static_cast<int>(base);
    if (s.bold) bits |= TTF_STYLE_BOLD;
    if (s.italic) bits |= TTF_STYLE_ITALIC;
    return bits;
}

// Glyph pixels onto the line surface, keeping whichever pixel is more opaque, so glyphs of
// neighbouring runs that overlap by a pixel do not cut each other.
void BlitMax(SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
    // RGBA32 puts the bytes in the order R, G, B, A on every platform, which is what makes byte 3
    // the alpha below. The destination must have the same format.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return;
    SDL_LockSurface(s);
    SDL_LockSurface(dst);
    for (int y = 0; y < s->h; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        auto* sp = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        auto* dp = static_cast<Uint8*>(dst->pixels) + ty * dst->pitch;
        for (int x = 0; x < s->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            Uint8* a = sp + x * 4;
            Uint8* b = dp + tx * 4;
            if (a[3] > b[3]) std::copy(a, a + 4, b);
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

// Adding 0.5 rounds instead of truncating, so 50 / 255 comes back as 50.
Uint8 Byte(float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Text::Text() { color = Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1); }

Font* Text::activeFont() const {
    if (font) return font.get();
    // A font marked missing gives null rather than the default font; layouts then come out empty
    // and Draw skips the text.
    if (missingFont_) return nullptr;
    return Font::Default().get();
}

// Binary search for the largest size that fits, assuming that once a size is too big all larger
// ones are too. From 10 to 40 it tries 25; if that fits it tries 33, and if that fails, 29. When
// nothing fits, the smallest size is returned.
int Text::FitSize(float scale) const {
    RectTransform* rt = rectTransform();
    Font* f = activeFont();
    if (!rt || !f) return fontSize;
    Rect r = rt->rect();
    // Accepts the two limits in either order and keeps the lower one at 1 or more.
    int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize)), hi = std::max(resizeTextMinSize, resizeTextMaxSize);
    auto fits = [&](int size) {
        Key k;
        k.text = text;
        k.font = f;
        k.size = size;
        k.scale = scale;
        k.wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? r.width : -1;
        k.style = static_cast<int>(fontStyle);
        k.lineSpacing = lineSpacing;
        k.rich = supportRichText;
        const Layout& l = LayoutFor(k, 1);
        float h = static_cast<float>(l.lines.size()) * l.lineHeight / scale;
        // Half a unit of slack absorbs rounding from whole-pixel glyph sizes.
        return l.width / scale <= r.width + 0.5f && h <= r.height + 0.5f;
    };
    int best = lo;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    valid_[1] = false;  // the probes used the preferred-width slot
    return best;
}

// wrap and truncate say whether the rectangle's width and height may limit the layout; the
// overflow modes must agree. LayoutFor reads a negative limit as none.
Text::Key Text::MakeKey(float scale, bool wrap, bool truncate) const {
    Key k;
    k.text = text;
    k.font = activeFont();
    k.scale = scale;
    k.style = static_cast<int>(fontStyle);
    k.lineSpacing = lineSpacing;
    k.rich = supportRichText;
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    if (wrap && horizontalOverflow == HorizontalWrapMode::Wrap) k.wrapWidth = r.width;
    if (truncate && verticalOverflow == VerticalWrapMode::Truncate) k.height = r.height;
    k.size = fontSize;
    // Only the fully limited layout is fitted. Preferred sizes are measured at fontSize, so they
    // do not follow the fitted size.
    if (resizeTextForBestFit && wrap && truncate) {
        Key probe = k;
        probe.size = -1;  // the fit depends on everything but the size
        if (!(probe == fitKey_)) {
            // A search costs several layouts, so its result is kept with the key it was found for.
            fitKey_ = probe;
            fitSize_ = FitSize(scale);
        }
        k.size = fitSize_;
    }
    return k;
}

// One cached layout per slot: 0 for what is shown, 1 for preferred width and fit probes, 2 for
// preferred height, so measuring does not evict the drawn layout. The returned reference points
// into the slot, and the next call with another key for that slot overwrites it.
const Text::Layout& Text::LayoutFor(const Key& key, int slot) const {
    if (valid_[slot] && keys_[slot] == key) return layouts_[slot];
    Layout& l = layouts_[slot];
    l = Layout{};
    keys_[slot] = key;
    valid_[slot] = true;
    Font* f = const_cast<Font*>(key.font);
    if (!f) return l;
    // Size 14 at scale 1.5 gives 21 pixels. All measures in the layout follow from this pixel
    // size.
    l.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(key.size) * key.scale)));
    l.styled = ui::ParseRichText(key.text, key.rich);
    auto base = static_cast<FontStyle>(key.style);
    auto adv = [&](size_t i) {
        // Tabs are measured as spaces, as Render draws them; the two must agree or the pen drifts
        // from the measured widths.
        char32_t c = l.styled.chars[i] == U'\t' ? U' ' : l.styled.chars[i];
        return f->Advance(l.pixelSize, c, StyleBits(base, l.styled.styles[l.styled.style[i]]));
    };
    l.lines = ui::BreakLines(l.styled.chars, adv, key.wrapWidth < 0 ? -1.0f : key.wrapWidth * key.scale);
    // Synthetic bold inks past the pen of a line's last glyph: counted into the line, the
    // surface keeps the last stroke whole and a centred line centres its ink.
    for (auto& line : l.lines)
        if (line.end > line.begin) {
            const char32_t last = l.styled.chars[line.end - 1] == U'\t' ? U' ' : l.styled.chars[line.end - 1];
            line.width += f->InkPastPen(l.pixelSize, last, StyleBits(base, l.styled.styles[l.styled.style[line.end - 1]]));
        }
    // The floor keeps the line height above zero for a zero or negative spacing. Render divides by
    // the same floored value.
    l.lineHeight = static_cast<float>(f->LineSkip(l.pixelSize)) * std::max(key.lineSpacing, 0.01f);
    for (auto& line : l.lines) l.width = std::max(l.width, line.width);
    l.shownLines = static_cast<int>(l.lines.size());
    if (key.height >= 0 && l.lineHeight > 0) {
        // Only whole lines show; the first always does, so a tight box still reads.
        int fit = static_cast<int>(std::floor((key.height * key.scale + 1.0f) / l.lineHeight));
        // A box 50 units high at scale 2 with 40-pixel lines gives 101 / 40, so two lines show.
        // The lower bound drops to 0 when there are no lines, which keeps the clamp's bounds in
        // order.
        l.shownLines = std::clamp(fit, std::min(1, l.shownLines), l.shownLines);
    }
    return l;
}

float Text::preferredWidth() const {
    if (!activeFont()) return 0;
    float s = CanvasScale(this);
    // No wrapping: this is the width of the widest line as broken by the text itself, converted
    // back to canvas units.
    return LayoutFor(MakeKey(s, false, false), 1).width / s;
}

float Text::preferredHeight() const {
    if (!activeFont()) return 0;
    float s = CanvasScale(this);
    // Wraps at the rectangle's present width, so the width has to be settled before this is asked
    // for. Every line counts, including those truncation would hide.
    const Layout& l = LayoutFor(MakeKey(s, true, false), 2);
    return static_cast<float>(l.lines.size()) * l.lineHeight / s;
}

// Folds the text's own fields that bear on its measured size; colour is left out because it moves
// nothing. A new field that affects the layout belongs here too, or changing it leaves the key the
// same.
std::size_t Text::layoutKey() const {
    return (LayoutKeyFold() << text << font.get() << fontSize << fontStyle << horizontalOverflow << verticalOverflow
                            << lineSpacing << supportRichText << resizeTextForBestFit << resizeTextMinSize
                            << resizeTextMaxSize)
        .value;
}

std::vector<std::string> Text::lines() const {
    std::vector<std::string> out;
    if (!activeFont()) return out;
    const Layout& l = LayoutFor(MakeKey(CanvasScale(this), true, true), 0);
    for (int i = 0; i < l.shownLines; ++i) {
        auto& line = l.lines[static_cast<size_t>(i)];
        out.push_back(ui::EncodeUtf8(std::u32string_view(l.styled.chars).substr(line.begin, line.end - line.begin)));
    }
    return out;
}

int Text::bestFitSize() const { return MakeKey(CanvasScale(this), true, true).size; }

std::shared_ptr<Texture> Text::Render(const Layout& l, Color base, bool mask) {
    Font* f = activeFont();
    TTF_Font* ttf = f ? f->Get(l.pixelSize) : nullptr;
    if (!ttf || l.shownLines <= 0) return nullptr;
    // The 2 extra pixels leave a one-pixel margin on each side, matching the 1 that x and y start
    // from.
    int w = std::max(1, static_cast<int>(std::ceil(l.width)) + 2);
    int h = std::max(1, static_cast<int>(std::ceil(l.lineHeight * static_cast<float>(l.shownLines))) + 2);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    // Alignment counts row by row in threes, so the remainder is the column: 0, 0.5 or 1 for left,
    // centre or right.
    float alignX = static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
    auto baseStyle = fontStyle;
    int fontHeight = f->Height(l.pixelSize);
    for (int li = 0; li < l.shownLines; ++li) {
        const auto& line = l.lines[static_cast<size_t>(li)];
        // A 60-pixel line in a 100-pixel layout starts at 1 + 0.5 * 40 = 21 when centred.
        float x = 1 + alignX * (l.width - line.width);
        // Dividing by the spacing recovers the font's own line skip, and the glyphs are centred in
        // that, so extra spacing falls below the line. With skip 24, font height 20 and spacing
        // 1.5, lines start at 3 and 39.
        int y = 1 + static_cast<int>(std::lround(static_cast<float>(li) * l.lineHeight +
                                                 (l.lineHeight / std::max(lineSpacing, 0.01f) - static_cast<float>(fontHeight)) / 2));
        auto charAt = [&](size_t k) { return l.styled.chars[k] == U'\t' ? U' ' : l.styled.chars[k]; };
        size_t i = line.begin;
        while (i < line.end) {
            // A run keeps one style and one font (the Latin companion draws ASCII).
            unsigned short st = l.styled.style[i];
            Font* face = f->FaceFor(charAt(i));
            size_t j = i;
            float runWidth = 0;
            std::u32string run;
            while (j < line.end && l.styled.style[j] == st && f->FaceFor(charAt(j)) == face) {
                char32_t c = charAt(j);
                run.push_back(c);
                // Advances come from the main font with the same style bits as in LayoutFor, so
                // the runs add up to the measured line.
                runWidth += f->Advance(l.pixelSize, c, StyleBits(baseStyle, l.styled.styles[st]));
                ++j;
            }
            const ui::TextStyle& ts = l.styled.styles[st];
            Color c = mask ? Color::white() : (ts.hasColor ? ts.color : base);
            int bits = StyleBits(baseStyle, ts);
            TTF_Font* runFont = face == f ? ttf : face->Get(l.pixelSize);
            // The style belongs to the font object and stays set after a run, so each run checks
            // it. Setting it can flush SDL_ttf's glyph cache, hence the comparison first.
            if (runFont && TTF_GetFontStyle(runFont) != bits) TTF_SetFontStyle(runFont, bits);
            std::string utf8 = ui::EncodeUtf8(run);
            SDL_Color col{Byte(c.r), Byte(c.g), Byte(c.b), mask ? Uint8(255) : Byte(c.a)};
            if (SDL_Surface* glyphs = runFont ? TTF_RenderUTF8_Blended(runFont, utf8.c_str(), col) : nullptr) {
                // x stays fractional between runs and is rounded only here, so rounding errors do
                // not add up along the line.
                BlitMax(glyphs, surface, static_cast<int>(std::lround(x)), y + f->BaselineOffset(l.pixelSize, face));
                SDL_FreeSurface(glyphs);
            }
            // Advances even if the run could not be rendered, which leaves a gap and keeps later
            // runs in place.
            x += runWidth;
            i = j;
        }
    }
    ++renderCount_;
    return Texture::FromSurface(surface, "Text:" + (gameObject() ? gameObject()->name : std::string()));
}

void Text::Draw(const UIDrawContext& ctx) {
    if (text.empty() || missingFont_) return;
    RectTransform* rt = rectTransform();
    Font* f = activeFont();
    if (!rt || !f) return;
    Color tint = tintColor();
    float alpha = color.a * tint.a * ctx.alpha;
    // With effect alpha 0.5, graphic alpha 0.8 and context alpha 1, the copy gets 0.4, or 0.5 if
    // the graphic's alpha is not used.
    if (ctx.effectPass) alpha = ctx.effectColor.a * (ctx.useGraphicAlpha ? color.a * tint.a : 1.0f) * ctx.alpha;
    if (alpha <= 0) return;
    float scale = ctx.pixelScale > 0 ? ctx.pixelScale : 1;
    Key key = MakeKey(scale, true, true);
    const Layout& l = LayoutFor(key, 0);
    if (l.shownLines <= 0) return;
    std::shared_ptr<Texture> tex;
    if (ctx.effectPass) {
        // Effect copies share one opaque white mask coloured by the quad, so several offsets or a
        // new effect colour need no new render, and colours from tags do not show through.
        if (!maskTexture_ || !(maskKey_ == key)) {
            maskTexture_ = Render(l, Color::white(), true);
            maskKey_ = key;
        }
        tex = maskTexture_;
    } else {
        // Alpha is baked as 1 because color.a is applied to the quad; a fade reuses the texture,
        // while a change of red, green or blue renders again.
        Color bake(color.r, color.g, color.b, 1);
        if (!texture_ || !(textureKey_ == key) || !(textureColor_ == bake)) {
            texture_ = Render(l, bake, false);
            textureKey_ = key;
            textureColor_ = bake;
        }
        tex = texture_;
    }
    if (!tex) return;
    Rect r = rt->rect();
    float bw = static_cast<float>(tex->width()) / scale, bh = static_cast<float>(tex->height()) / scale;
    float alignX = static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
    float alignY = static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;  // 0 top .. 1 bottom
    // A texture 80 units wide in a 200-unit box starts 60 units in when centred.
    float x = r.x + (r.width - bw) * alignX;
    // y points up, so the quad hangs from its top edge: alignY 0 puts it at yMax, and 1 puts its
    // bottom on the rectangle's.
    float top = r.yMax() - (r.height - bh) * alignY;
    Color c = ctx.effectPass ? Color(ctx.effectColor.r, ctx.effectColor.g, ctx.effectColor.b, alpha)
                             : Color(tint.r, tint.g, tint.b, alpha);
    DrawQuad(ctx, rt->localToWorldMatrix(), tex.get(), Rect(), Rect(x, top - bh, bw, bh), c);
}

LUMORA_REGISTER_AS(engine::Text, "Text");

}  // namespace engine
