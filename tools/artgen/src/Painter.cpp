/*
 * Draws a sprite's layers onto a canvas in list order. Paint reads a layer's JSON into a rectangle
 * and two brushes, turns its shape or text into coverage masks for fill and stroke, cuts these by
 * the clip mask if asked, then composites or erases them. Brushes give the colour pixel by pixel,
 * so gradients stay independent of shape coverage. Besides the canvas, only the clip mask carries
 * over from one layer to the next. Bad recipe input ends in a RecipeError that names the layer,
 * while a font that cannot be opened only costs the labels.
 */
#include "Painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

namespace artgen {

using nlohmann::json;

namespace {

constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// Returns -1 for a character that is no hex digit, which ParseColor turns into an error.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A fill or stroke: one colour or a gradient over the layer's rectangle.
struct Brush {
    // None means nothing is painted. Such a brush has no stops, so At must not be called on it;
    // Paint checks the kind first.
    enum Kind { None, Solid, Vertical, Horizontal, Radial, Sweep } kind = None;
    // Positions in ascending order, as the search in At needs. A solid brush keeps its colour in
    // the first stop.
    std::vector<std::pair<float, Rgba>> stops;
    RectF r;
    Vec2 origin;
    float cosA = 1, sinA = 0;
    // A fraction of the rectangle, so 0.5, 0.5 is its middle whatever its size.
    Vec2 center{0.5f, 0.5f};
    float radius = 1.f;
    float start = 0.f;  // sweep: degrees clockwise from the top

    Rgba At(int px, int py) const {
        if (kind == Solid) return stops[0].second;
        // Into the layer's unrotated frame, so a gradient turns with its shape.
        float dx = float(px) + 0.5f - origin.x, dy = float(py) + 0.5f - origin.y;
        // This is the inverse rotation about the origin. With a turn of 90 degrees, a pixel 10 to
        // the right of the origin maps to 10 above it, so the top colour of a vertical gradient
        // shows on the right.
        float x = origin.x + dx * cosA + dy * sinA, y = origin.y - dx * sinA + dy * cosA;
        float t = 0;
        switch (kind) {
            case Vertical: t = r.h > 0 ? (y - r.y) / r.h : 0; break;
            case Horizontal: t = r.w > 0 ? (x - r.x) / r.w : 0; break;
            case Radial: {
                float cx = r.x + center.x * r.w, cy = r.y + center.y * r.h;
                // Distances count in half widths and half heights, so the rings are ellipses in a
                // rectangle that is not square. In one 100 wide with radius 0.5, a point 25 right
                // of the centre gives 0.5 / 0.5 = 1, the last colour. The lower bounds prevent a
                // division by zero.
                float nx = (x - cx) / std::max(r.w * 0.5f, 0.5f), ny = (y - cy) / std::max(r.h * 0.5f, 0.5f);
                t = std::sqrt(nx * nx + ny * ny) / std::max(radius, 0.01f);
                break;
            }
            case Sweep: {
                float cx = r.x + center.x * r.w, cy = r.y + center.y * r.h;
                float a = std::atan2(x - cx, -(y - cy)) * 180.f / kPi - start;  // 0 at the top, clockwise
                // Adding two full turns first keeps fmod from returning a negative angle for usual
                // starts. A point straight right of the centre is at 90; with start 180 that is
                // -90, then 630, then 270, so t is 0.75.
                a = std::fmod(a + 720.f, 360.f);
                t = a / 360.f;
                break;
            }
            default: break;
        }
        t = Clamp01(t);
        // Before the first stop and after the last one the end colours simply continue.
        if (t <= stops.front().first) return stops.front().second;
        for (size_t i = 1; i < stops.size(); ++i)
            if (t <= stops[i].first) {
                // Two stops at one position make a hard edge. With stops at 0, 0.5, 0.5 and 1, t =
                // 0.5 still ends the first span, and anything above it blends from the third stop.
                float span = stops[i].first - stops[i - 1].first;
                return Mix(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 0);
            }
        return stops.back().second;
    }
};

Brush ReadPaint(const json& j, RectF r, float rotate, Vec2 origin) {
    Brush p;
    // A missing fill or stroke arrives here as null and leaves the kind at None.
    if (j.is_null()) return p;
    p.r = r;
    p.origin = origin;
    float a = rotate * kPi / 180.f;
    p.cosA = std::cos(a);
    p.sinA = std::sin(a);
    if (j.is_string() || j.is_array()) {
        p.kind = Brush::Solid;
        p.stops.push_back({0.f, ParseColor(j)});
        return p;
    }
    if (!j.is_object()) throw RecipeError("a fill must be a colour or a gradient object");
    // Unknown keys are refused, so a misspelt one gives an error and not a silent default. A new
    // gradient option must be added here as well.
    static const std::set<std::string> known{"gradient", "colors", "stops", "center", "radius", "start"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) throw RecipeError("unknown gradient key \"" + it.key() + "\"");
    std::string g = j.value("gradient", std::string("vertical"));
    if (g == "vertical") p.kind = Brush::Vertical;
    else if (g == "horizontal") p.kind = Brush::Horizontal;
    else if (g == "radial") p.kind = Brush::Radial;
    else if (g == "sweep") p.kind = Brush::Sweep;
    else throw RecipeError("unknown gradient \"" + g + "\"");
    // "stops" wins when both lists are given.
    if (j.contains("stops")) {
        for (const json& s : j["stops"]) {
            if (!s.is_array() || s.size() != 2) throw RecipeError("a gradient stop is [position, colour]");
            p.stops.push_back({s[0].get<float>(), ParseColor(s[1])});
        }
        // The sort must be stable: for stops at the same position, their order in the recipe
        // decides which colour lies on which side of the edge.
        std::stable_sort(p.stops.begin(), p.stops.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    } else if (j.contains("colors")) {
        const json& c = j["colors"];
        size_t n = c.size();
        // Spreads the colours evenly, so three of them sit at 0, 0.5 and 1. A single colour goes
        // to 0 and covers everything, without dividing by zero.
        for (size_t i = 0; i < n; ++i) p.stops.push_back({n > 1 ? float(i) / float(n - 1) : 0.f, ParseColor(c[i])});
    }
    if (p.stops.empty()) throw RecipeError("a gradient needs \"colors\" or \"stops\"");
    if (j.contains("center")) p.center = {j["center"][0].get<float>(), j["center"][1].get<float>()};
    p.radius = j.value("radius", 1.f);
    p.start = j.value("start", 0.f);
    return p;
}

// "rect" is in pixels and wins over "frect", which is in fractions of the canvas; with neither,
// the layer covers the whole canvas. The inset comes off last. On a 200 x 100 canvas, frect [0.25,
// 0, 0.5, 1] is 50, 0, 100, 100, and an inset of 10 makes it 60, 10, 80, 80.
RectF ReadRect(const json& layer, int W, int H) {
    RectF r{0, 0, float(W), float(H)};
    if (layer.contains("rect")) {
        const json& a = layer["rect"];
        if (!a.is_array() || a.size() != 4) throw RecipeError("\"rect\" must be [x, y, w, h]");
        r = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a[3].get<float>()};
    } else if (layer.contains("frect")) {
        const json& a = layer["frect"];
        if (!a.is_array() || a.size() != 4) throw RecipeError("\"frect\" must be [x, y, w, h]");
        r = {a[0].get<float>() * float(W), a[1].get<float>() * float(H), a[2].get<float>() * float(W),
             a[3].get<float>() * float(H)};
    }
    if (layer.contains("inset")) {
        const json& in = layer["inset"];
        float l, t, rr, b;
        if (in.is_number()) {
            l = t = rr = b = in.get<float>();
        } else if (in.is_array() && in.size() == 4) {
            l = in[0].get<float>();
            t = in[1].get<float>();
            rr = in[2].get<float>();
            b = in[3].get<float>();
        } else {
            throw RecipeError("\"inset\" must be a number or [left, top, right, bottom]");
        }
        r = {r.x + l, r.y + t, r.w - l - rr, r.h - t - b};
    }
    return r;
}

std::vector<Vec2> ReadPoints(const json& layer) {
    if (!layer.contains("points") || !layer["points"].is_array()) throw RecipeError("this shape needs \"points\"");
    std::vector<Vec2> pts;
    for (const json& p : layer["points"]) {
        if (!p.is_array() || p.size() != 2) throw RecipeError("a point is [x, y]");
        pts.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return pts;
}

// The size stops at zero, so a large value cannot turn the rectangle inside out.
RectF Shrink(RectF r, float by) { return {r.x + by, r.y + by, std::max(r.w - 2 * by, 0.f), std::max(r.h - 2 * by, 0.f)}; }

// Polygon, star, ngon and heart are fitted into a rectangle made smaller by the rounding on all
// sides: 100 wide with round 8 leaves 84. A line is fitted into the full rectangle.
std::unique_ptr<Shape> BuildShape(const std::string& kind, const json& layer, RectF r) {
    float round = layer.value("round", 0.f);
    if (kind == "rect") return MakeRoundRect(r, layer.value("radius", 0.f));
    if (kind == "ellipse") return MakeEllipse(r);
    if (kind == "polygon") return MakePolygon(FitToRect(ReadPoints(layer), Shrink(r, round), true), round);
    if (kind == "star")
        return MakePolygon(FitToRect(StarPoints(layer.value("count", 5), layer.value("inner", 0.5f)), Shrink(r, round), false), round);
    if (kind == "ngon") return MakePolygon(FitToRect(NgonPoints(layer.value("count", 6)), Shrink(r, round), false), round);
    if (kind == "heart") return MakePolygon(FitToRect(HeartPoints(), Shrink(r, round), false), round);
    if (kind == "line")
        return MakePolyline(FitToRect(ReadPoints(layer), r, true), layer.value("width", 4.f), layer.value("closed", false));
    throw RecipeError("unknown shape \"" + kind + "\"");
}

// The alpha of a rendered line of text into a mask at (x, y).
void SurfaceAlphaInto(SDL_Surface* s, Mask& m, int x, int y) {
    // In RGBA32 the bytes lie in memory as red, green, blue, alpha on any machine, so alpha is at
    // offset 3 of a pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    for (int j = 0; j < rgba->h; ++j) {
        int ty = y + j;
        if (ty < 0 || ty >= m.h) continue;
        // Rows are stepped by pitch because SDL may pad them beyond four bytes a pixel.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(j) * size_t(rgba->pitch);
        for (int i = 0; i < rgba->w; ++i) {
            int tx = x + i;
            if (tx < 0 || tx >= m.w) continue;
            m.at(tx, ty) = std::max(m.at(tx, ty), float(row[i * 4 + 3]) / 255.f);
        }
    }
    // The box must cover all pixels written, since Multiply and Max visit only what lies inside
    // it.
    m.box = m.box.Union(Box{x, y, x + rgba->w, y + rgba->h}.Clamp(m.w, m.h));
    SDL_FreeSurface(rgba);
}

// Text centred vertically in the rectangle, shrunk until it fits.
bool TextMasks(Fonts& fonts, const json& layer, RectF r, Mask& fill, Mask* outline, int outlineWidth) {
    // Empty text counts as success with empty masks; false means only that there is no font.
    std::string text = layer.value("text", std::string());
    if (text.empty()) return true;
    // Fonts::Get takes no lock itself. The mutex is held until the end, so measuring and rendering
    // with the shared font handles are covered too.
    std::lock_guard<std::mutex> lock(fonts.mutex());
    bool bold = layer.value("bold", false);
    int size = int(std::lround(layer.value("size", r.h * 0.6f)));
    std::string align = layer.value("align", std::string("center"));
    if (align != "center" && align != "left" && align != "right") throw RecipeError("\"align\" is center, left or right");
    TTF_Font* font = nullptr;
    int tw = 0, th = 0;
    for (int tries = 0; tries < 12 && size >= 6; ++tries) {
        font = fonts.Get(size, bold, 0);
        if (!font) return false;
        TTF_SizeUTF8(font, text.c_str(), &tw, &th);
        // The outline needs room on both sides. Text 150 wide at size 24 in a rectangle 100 wide,
        // without outline, gives 100 / 150, so the next try uses size 16.
        float fitW = (r.w - 2.f * float(outlineWidth)) / float(std::max(tw, 1));
        // A font's line height includes space above and below most letters, so it may exceed the
        // rectangle by a quarter.
        float fitH = (r.h * 1.25f) / float(std::max(th, 1));
        float fit = std::min(fitW, fitH);
        if (fit >= 1.f) break;
        // Width does not scale exactly with size, so the new size is measured again. Shrinking
        // ends at 6, and text still too wide then runs over the rectangle.
        size = std::max(6, int(std::floor(float(size) * fit)));
    }
    int x = int(std::lround(r.x + (r.w - float(tw)) * 0.5f));
    if (align == "left") x = int(std::lround(r.x + float(outlineWidth)));
    if (align == "right") x = int(std::lround(r.x + r.w - float(tw) - float(outlineWidth)));
    int y = int(std::lround(r.cy() - float(th) * 0.5f));
    SDL_Color white{255, 255, 255, 255};
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), white)) {
        SurfaceAlphaInto(s, fill, x, y);
        SDL_FreeSurface(s);
    }
    if (outline && outlineWidth > 0)
        if (TTF_Font* of = fonts.Get(size, bold, outlineWidth))
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(of, text.c_str(), white)) {
                // An outlined rendering is larger by the outline width on each side, so it starts
                // that much further left and up to stay centred on the letters.
                SurfaceAlphaInto(s, *outline, x - outlineWidth, y - outlineWidth);
                SDL_FreeSurface(s);
            }
    return true;
}

// Both masks must have the same size. Pixels outside the box of m are taken to be zero already and
// are not visited.
void Multiply(Mask& m, const Mask& by) {
    Box b = m.box.Clamp(m.w, m.h);
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) m.at(x, y) *= by.at(x, y);
}

// Joins two masks of equal size without adding them, so coverage stays within 1 where fill and
// stroke overlap. A null b gives a plain copy of a.
Mask Max(const Mask& a, const Mask* b) {
    Mask out = a;
    if (!b) return out;
    Box bb = b->box.Clamp(b->w, b->h);
    for (int y = bb.y0; y < bb.y1; ++y)
        for (int x = bb.x0; x < bb.x1; ++x) out.at(x, y) = std::max(out.at(x, y), b->at(x, y));
    out.box = out.box.Union(bb);
    return out;
}

// Paint refuses a layer with a key that is not in this list, so a new option has to be entered
// here too.
const std::set<std::string>& KnownLayerKeys() {
    static const std::set<std::string> keys{"shape", "rect", "frect", "inset", "radius", "rotate", "origin", "points",
                                            "count", "inner", "round", "width", "closed", "text", "size", "bold",
                                            "align", "fill", "stroke", "strokeWidth", "strokeAlign", "shadow",
                                            "opacity", "clip", "blend", "note"};
    return keys;
}

}  // namespace

Rgba ParseColor(const json& j) {
    if (j.is_array()) {
        if (j.size() < 3 || j.size() > 4) throw RecipeError("a colour list is [r, g, b] or [r, g, b, a] in 0..255");
        float a = j.size() == 4 ? j[3].get<float>() : 255.f;
        return {j[0].get<float>() / 255.f, j[1].get<float>() / 255.f, j[2].get<float>() / 255.f, a / 255.f};
    }
    if (!j.is_string()) throw RecipeError("a colour must be a text or a list");
    std::string s = j.get<std::string>();
    if (s == "transparent") return {0, 0, 0, 0};
    // Doubles the digits of the short form: #f80 becomes #ff8800.
    if (s.size() == 4 && s[0] == '#') s = std::string("#") + s[1] + s[1] + s[2] + s[2] + s[3] + s[3];
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') throw RecipeError("bad colour \"" + s + "\"");
    // Alpha starts at 255, and a colour of six digits leaves it there because the loop then runs
    // only three times.
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        int hi = Hex(s[1 + i * 2]), lo = Hex(s[2 + i * 2]);
        if (hi < 0 || lo < 0) throw RecipeError("bad colour \"" + s + "\"");
        // The pair 66 gives 6 * 16 + 6 = 102, which is 0.4 after the division by 255.
        v[i] = hi * 16 + lo;
    }
    return {float(v[0]) / 255.f, float(v[1]) / 255.f, float(v[2]) / 255.f, float(v[3]) / 255.f};
}

Fonts::Fonts(std::string path) : path_(std::move(path)) {}

// Fonts owns the handles it gives out, so callers must not close them, and it has to be destroyed
// before TTF_Quit.
Fonts::~Fonts() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* Fonts::Get(int size, bool bold, int outline) {
    if (failed_) return nullptr;
    // Style and outline are set on the font handle itself, so each combination needs its own;
    // sharing one would change text drawn with the other settings.
    auto key = std::make_tuple(size, bold, outline);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), size);
    if (!f) {
        std::fprintf(stderr, "artgen: warning: font %s cannot be opened (%s); labels are left out\n", path_.c_str(),
                     TTF_GetError());
        // From now on Get returns null at once, so the warning is printed a single time and the
        // file is not tried again.
        failed_ = true;
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    open_[key] = f;
    return f;
}

void Paint(const SpriteJob& sprite, Canvas& canvas, Fonts& fonts) {
    const int W = canvas.w(), H = canvas.h();
    // Holds the silhouette of the latest layer that neither clipped nor erased. Several clipped
    // layers in a row are therefore cut by the same base layer.
    Mask clipTarget(W, H);
    bool haveClipTarget = false;
    int index = -1;
    for (const json& layer : sprite.layers) {
        // Counted before the try block, so an error names the right layer, the first being 0.
        ++index;
        try {
            for (auto it = layer.begin(); it != layer.end(); ++it)
                if (!KnownLayerKeys().count(it.key())) throw RecipeError("unknown layer key \"" + it.key() + "\"");
            std::string kind = layer.value("shape", std::string());
            if (kind.empty()) throw RecipeError("a layer needs a \"shape\"");
            RectF r = ReadRect(layer, W, H);
            float rotate = layer.value("rotate", 0.f);
            Vec2 origin{r.cx(), r.cy()};
            // Given as fractions of the whole canvas, not of the layer's rectangle; without it the
            // layer turns about its own centre.
            if (layer.contains("origin")) origin = {layer["origin"][0].get<float>() * float(W), layer["origin"][1].get<float>() * float(H)};
            float opacity = layer.value("opacity", 1.f);
            bool clip = layer.value("clip", false);
            std::string blend = layer.value("blend", std::string("normal"));
            if (blend != "normal" && blend != "erase") throw RecipeError("\"blend\" is normal or erase");

            bool isText = kind == "text";
            if (isText && rotate != 0.f) throw RecipeError("text does not rotate");
            // Text without a fill is white, while a shape without one gets no fill at all.
            Brush fill = ReadPaint(layer.contains("fill") ? layer["fill"] : (isText ? json("#FFFFFF") : json()), r, rotate, origin);
            Brush stroke = ReadPaint(layer.contains("stroke") ? layer["stroke"] : json(), r, rotate, origin);
            float strokeWidth = layer.value("strokeWidth", stroke.kind != Brush::None ? 2.f : 0.f);
            bool hasStroke = stroke.kind != Brush::None && strokeWidth > 0.f;
            std::string align = layer.value("strokeAlign", std::string(isText ? "outside" : "inside"));
            // The -1 stands for an unknown name and is caught on the next line.
            float strokeOffset = align == "inside" ? 0.f : align == "center" ? 0.5f : align == "outside" ? 1.f : -1.f;
            if (strokeOffset < 0) throw RecipeError("\"strokeAlign\" is inside, center or outside");

            Mask fillMask(W, H), strokeMask(W, H);
            if (isText) {
                // Skipping the layer also leaves the clip mask alone, so a clipped layer after it
                // is cut by the earlier base.
                if (!TextMasks(fonts, layer, r, fillMask, hasStroke ? &strokeMask : nullptr, int(std::lround(strokeWidth))))
                    continue;  // no font: warned once, drawn without labels
            } else {
                std::unique_ptr<Shape> shape = Rotate(BuildShape(kind, layer, r), rotate, origin);
                Rasterise(*shape, &fillMask, hasStroke ? &strokeMask : nullptr, strokeWidth, strokeOffset);
            }
            if (clip) {
                if (!haveClipTarget) throw RecipeError("\"clip\" needs an earlier layer to clip to");
                // Both masks are cut before the silhouette is built from them, so the shadow
                // follows the clipped form.
                Multiply(fillMask, clipTarget);
                Multiply(strokeMask, clipTarget);
            }
            bool hasFill = fill.kind != Brush::None;
            // Without a fill the silhouette is just the stroke, so the shadow of a ring has a
            // hole. Erasing needs no paint and takes the whole shape even when no fill is given.
            Mask silhouette = hasFill || blend == "erase" ? Max(fillMask, hasStroke ? &strokeMask : nullptr)
                                                           : (hasStroke ? strokeMask : Mask(W, H));

            if (layer.contains("shadow")) {
                const json& sh = layer["shadow"];
                if (!sh.is_object()) throw RecipeError("\"shadow\" is {offset, blur, color}");
                int dx = 0, dy = 2;
                if (sh.contains("offset")) {
                    dx = sh["offset"][0].get<int>();
                    dy = sh["offset"][1].get<int>();
                }
                Rgba c = ParseColor(sh.contains("color") ? sh["color"] : json("#00000066"));
                // The shadow is composited before fill and stroke so that it lies beneath them.
                Mask blurred = BlurShift(silhouette, sh.value("blur", 3.f), dx, dy);
                canvas.Composite(blurred, opacity, [&](int, int) { return c; });
            }
            if (blend == "erase") {
                canvas.Erase(silhouette, opacity);
            } else if (isText) {
                // An outline sits under the letters.
                if (hasStroke) canvas.Composite(strokeMask, opacity, [&](int x, int y) { return stroke.At(x, y); });
                if (hasFill) canvas.Composite(fillMask, opacity, [&](int x, int y) { return fill.At(x, y); });
            } else {
                if (hasFill) canvas.Composite(fillMask, opacity, [&](int x, int y) { return fill.At(x, y); });
                if (hasStroke) canvas.Composite(strokeMask, opacity, [&](int x, int y) { return stroke.At(x, y); });
            }
            if (!clip && blend != "erase") {
                // The silhouette is moved from here, so this has to stay after the shadow and the
                // erasing, which still read it.
                clipTarget = std::move(silhouette);
                haveClipTarget = true;
            }
        } catch (const json::exception& e) {
            // A value of the wrong JSON type is reported like any other recipe mistake, so callers
            // need to catch only RecipeError.
            throw RecipeError("layer " + std::to_string(index) + ": " + e.what());
        } catch (const RecipeError& e) {
            throw RecipeError("layer " + std::to_string(index) + ": " + e.what());
        }
    }
}

}  // namespace artgen
