/*
 * Holds pictures as RGBA32 surfaces in memory and makes a renderer copy when one is asked for.
 * Encoded bytes pass through ReadImageHeader, which checks signature and size, then DecodeImage,
 * and FromSurface takes ownership of the result. Pixel edits change only the surface; Apply sets
 * dirty_, and the next sdlTexture call uploads. The copy is tied to a renderer generation, so a
 * stale one is dropped and rebuilt. The row tables for software drawing are cached separately
 * under opaqueRowsValid_.
 */
#include "engine/render/Texture.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/VideoSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <typeindex>

namespace engine {
namespace {

// Adding 0.5 rounds to nearest: 0.5 becomes 128 and 1.0 stays 255. A byte read by GetPixel and
// written back by SetPixel is thus unchanged.
Uint8 ToByte(float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Pixels are stored as R, G, B, A bytes in memory (SDL_PIXELFORMAT_RGBA32).
Uint8* PixelAt(SDL_Surface* s, int x, int y) { return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4; }

SDL_ScaleMode ScaleModeOf(FilterMode m) {
    switch (m) {
        case FilterMode::Point: return SDL_ScaleModeNearest;
        case FilterMode::Bilinear: return SDL_ScaleModeLinear;
        case FilterMode::Trilinear: return SDL_ScaleModeBest;
    }
    return SDL_ScaleModeLinear;
}

void WriteToString(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

[[maybe_unused]] const bool kLoader = [] {
    RegisterAssetFieldLoader(std::type_index(typeid(Texture)),
                             [](const std::string& path) -> std::shared_ptr<Asset> { return Resources::Load<Texture>(path); });
    return true;
}();

}  // namespace

Texture::Texture() = default;

Texture::~Texture() {
    DropRendererCopy();
    if (surface_) SDL_FreeSurface(surface_);
}

namespace {

// The cast through uint8_t keeps bytes of 0x80 and up from sign-extending. The caller must have
// checked that four bytes exist from this offset.
uint32_t Be32(std::string_view b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) | (uint32_t(uint8_t(b[at + 2])) << 8) |
           uint32_t(uint8_t(b[at + 3]));
}
int Be16(std::string_view b, size_t at) { return (int(uint8_t(b[at])) << 8) | int(uint8_t(b[at + 1])); }

// PNG: the signature, then IHDR must come first and carries the size.
bool PngHeader(std::string_view b, Texture::ImageHeader& out, std::string& why) {
    // Offset 8 is the chunk length, 12 its type, 16 and 20 the width and height, so 24 bytes cover
    // the reads here.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR" || Be32(b, 8) != 13) {
        why = "PNG without its header chunk";
        return false;
    }
    const uint32_t w = Be32(b, 16), h = Be32(b, 20);
    // The fields are unsigned 32-bit, so larger values would not fit the int casts below.
    if (w > INT32_MAX || h > INT32_MAX) {
        why = "PNG with an impossible size";
        return false;
    }
    out = {"PNG", static_cast<int>(w), static_cast<int>(h)};
    return true;
}

// JPEG: walk the marker segments up to the first frame header, which carries the size.
bool JpegHeader(std::string_view b, Texture::ImageHeader& out, std::string& why) {
    size_t at = 2;
    // Four bytes cover a marker and its length. Each pass moves at forward or leaves the loop, so
    // damaged data cannot hold it forever.
    while (at + 4 <= b.size()) {
        if (uint8_t(b[at]) != 0xFF) break;
        const uint8_t marker = uint8_t(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            // Steps one byte only, since the second 0xFF may itself begin the marker.
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) break;  // image end or scan before any frame
        const int length = Be16(b, at + 2);
        if (length < 2) break;
        // C4, C8 and CC lie in the frame range but are not frame headers.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Height sits 5 bytes past the marker's start and width 7, two bytes each, so the
            // reads end at at + 9.
            if (length < 7 || at + 9 > b.size()) break;
            out = {"JPG", Be16(b, at + 7), Be16(b, at + 5)};
            return true;
        }
        // The extra 2 is the marker itself, as the length counts only its own two bytes and the
        // data: a segment at 2 with length 16 puts the next at 20.
        at += 2 + static_cast<size_t>(length);
    }
    why = "JPEG without a frame header";
    return false;
}

}  // namespace

// out may be filled even when the result is false, as for a picture over the side limit. why is
// optional and is written only on failure.
bool Texture::ReadImageHeader(std::string_view b, ImageHeader& out, std::string* why) {
    std::string reason;
    bool ok = false;
    static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
    if (b.substr(0, 8) == kPng) ok = PngHeader(b, out, reason);
    else if (b.size() >= 3 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8 && uint8_t(b[2]) == 0xFF)
        ok = JpegHeader(b, out, reason);
    else reason = "not a PNG or JPEG picture";
    if (ok && (out.width <= 0 || out.height <= 0)) {
        ok = false;
        reason = fmt::format("{} of {}x{} pixels", out.format, out.width, out.height);
    } else if (ok && (out.width > kMaxImageSide || out.height > kMaxImageSide)) {
        ok = false;
        reason = fmt::format("{} of {}x{} pixels is larger than {} on a side", out.format, out.width, out.height,
                             kMaxImageSide);
    }
    if (!ok && why) *why = reason;
    return ok;
}

SDL_Surface* Texture::DecodeImage(std::string_view bytes, const std::string& origin, std::string* why) {
    auto fail = [&](const std::string& reason) -> SDL_Surface* {
        Log::Errorf("Texture: cannot decode {}: {}", origin, reason);
        if (why) *why = reason;
        return nullptr;
    };
    // SDL takes the size as an int, so this must precede the cast below.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return fail("too many bytes");
    ImageHeader header;
    std::string reason;
    if (!ReadImageHeader(bytes, header, &reason)) return fail(reason);
    // Reads the caller's bytes in place; the load call below closes the stream on success and
    // failure alike, so it does not outlive them.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    // Only the decoder the signature named: no guessing among every format the library knows.
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, header.format);
    if (!s) return fail(IMG_GetError());
    // The side limit was checked against the header alone, so a different decoded size would slip
    // past it.
    if (s->w != header.width || s->h != header.height) {
        SDL_FreeSurface(s);
        return fail("the decoded size differs from the header's");
    }
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!c) return fail(std::string("cannot convert: ") + SDL_GetError());
        s = c;
    }
    return s;
}

std::shared_ptr<Texture> Texture::FromBytes(const std::string& name, std::string bytes, const std::string& /*ext*/,
                                            const std::string& origin) {
    // The extension is ignored because the signature picks the decoder; name stands in for an
    // empty origin in the log.
    SDL_Surface* s = DecodeImage(bytes, origin.empty() ? name : origin);
    if (!s) return nullptr;
    auto t = FromSurface(s, name);
    if (t) t->path = origin;
    return t;
}

// Owns s from the call on: a failed conversion frees it too, so the caller must not free it
// afterwards.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* s, std::string name) {
    if (!s) return nullptr;
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!c) {
            Log::Errorf("Texture: cannot convert {}: {}", name, SDL_GetError());
            return nullptr;
        }
        s = c;
    }
    // Blits from this surface then copy alpha along with colour instead of blending.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    auto t = std::make_shared<Texture>();
    t->surface_ = s;
    t->name = std::move(name);
    return t;
}

std::shared_ptr<Texture> Texture::Create(int w, int h, Color fill) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Errorf("Texture: cannot make a {}x{} texture: {}", w, h, SDL_GetError());
        return nullptr;
    }
    Uint32 px = SDL_MapRGBA(s->format, ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a));
    SDL_FillRect(s, nullptr, px);
    return FromSurface(s, "Texture");
}

std::shared_ptr<Texture> Texture::whiteTexture() {
    // Built on the first call and handed to all callers, so an edit through one pointer shows for
    // the rest.
    static std::shared_ptr<Texture> white = [] {
        auto t = Create(1, 1, Color::white());
        t->name = "white";
        t->filter_ = FilterMode::Point;
        return t;
    }();
    return white;
}

int Texture::width() const { return surface_ ? surface_->w : 0; }
int Texture::height() const { return surface_ ? surface_->h : 0; }

uint32_t Texture::GetPixelRGBA(int x, int y) const {
    // R is the top byte, so opaque red reads 0xFF0000FF; out of range gives the same 0 as clear
    // black.
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const Uint8* p = PixelAt(surface_, x, y);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

Color Texture::GetPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::clear();
    const Uint8* p = PixelAt(surface_, x, y);
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void Texture::SetPixel(int x, int y, Color c) {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
    // Only the row tables are invalidated; dirty_ waits for Apply, so many edits cost one upload.
    opaqueRowsValid_ = false;
    Uint8* p = PixelAt(surface_, x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture::Apply() {
    dirty_ = true;
    // Also covers pixels written straight through surface(), which SetPixel did not see.
    opaqueRowsValid_ = false;
}

// Needs a surface, which OpaqueRows and SolidRows check first. Alphas 0, 0, 128, 255, 255, 0 give
// opaque columns [2, 5) and solid columns [3, 5). A clear row of width w gives [w, w) and [0, 0).
void Texture::FindRowRuns() const {
    const int w = surface_->w, h = surface_->h;
    opaqueRows_.assign(static_cast<size_t>(h) * 2, 0);
    solidRows_.assign(static_cast<size_t>(h) * 2, 0);
    for (int y = 0; y < h; ++y) {
        // In a little-endian word of R, G, B, A bytes the alpha is on top, hence the shift by 24
        // below.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(surface_->pixels) +
                                                            static_cast<size_t>(y) * surface_->pitch);
        int first = 0, last = w;
        while (first < w && (row[first] >> 24) == 0) ++first;
        while (last > first && (row[last - 1] >> 24) == 0) --last;
        opaqueRows_[2 * static_cast<size_t>(y)] = first;
        opaqueRows_[2 * static_cast<size_t>(y) + 1] = last;
        int best0 = 0, best1 = 0;
        for (int x = first; x < last;) {
            if ((row[x] >> 24) != 255) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < last && (row[end] >> 24) == 255) ++end;
            // Strictly longer, so the leftmost of equal runs is kept.
            if (end - x > best1 - best0) best0 = x, best1 = end;
            x = end;
        }
        solidRows_[2 * static_cast<size_t>(y)] = best0;
        solidRows_[2 * static_cast<size_t>(y) + 1] = best1;
    }
    opaqueRowsValid_ = true;
}

// The pointer leads into a cached vector that a later recount refills, so fetch it again after a
// pixel change.
const int32_t* Texture::OpaqueRows() const {
    if (!surface_) return nullptr;
    if (!opaqueRowsValid_) FindRowRuns();
    return opaqueRows_.data();
}

const int32_t* Texture::SolidRows() const {
    if (!surface_) return nullptr;
    if (!opaqueRowsValid_) FindRowRuns();
    return solidRows_.data();
}

std::string Texture::EncodeToPNG() const {
    std::string out;
    if (!surface_) return out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return out;
    // A write-only stream that appends to the string.
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    // Moves nothing and reports the current length, so bytes can only be appended.
    rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t n) -> size_t {
        WriteToString(ctx->hidden.unknown.data1, const_cast<void*>(p), static_cast<int>(size * n));
        // SDL expects the number of objects written, not bytes.
        return n;
    };
    // The save call below closes the stream, and this must free what SDL_AllocRW made.
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    if (IMG_SavePNG_RW(surface_, rw, 1) != 0) {
        Log::Errorf("Texture: cannot encode {}: {}", name, IMG_GetError());
        // Removes a partly written picture, so a failed encode returns an empty string.
        out.clear();
    }
    return out;
}

bool Texture::SaveToPNG(const std::string& file) const {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        Log::Errorf("Texture: cannot save {}: {}", file, IMG_GetError());
        return false;
    }
    return true;
}

void Texture::SetFilterMode(FilterMode m) {
    filter_ = m;
    // Without a live copy, storing filter_ is enough: sdlTexture applies it on creation.
    if (sdl_ && sdlGeneration_ == VideoSystem::rendererGeneration()) SDL_SetTextureScaleMode(sdl_, ScaleModeOf(m));
}

void Texture::DropRendererCopy() const {
    // A copy made for a renderer that has gone is already freed with it.
    if (sdl_ && sdlGeneration_ == VideoSystem::rendererGeneration() && VideoSystem::renderer()) SDL_DestroyTexture(sdl_);
    sdl_ = nullptr;
    sdlGeneration_ = 0;
}

SDL_Texture* Texture::sdlTexture() const {
    SDL_Renderer* r = VideoSystem::renderer();
    if (!r || !surface_) return nullptr;
    if (sdl_ && sdlGeneration_ != VideoSystem::rendererGeneration()) {
        sdl_ = nullptr;
        dirty_ = true;
    }
    if (!sdl_) {
        sdl_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, surface_->w, surface_->h);
        // sdl_ stays null after a failure, so the next call tries again.
        if (!sdl_) {
            Log::Errorf("Texture: cannot upload {}: {}", name, SDL_GetError());
            return nullptr;
        }
        sdlGeneration_ = VideoSystem::rendererGeneration();
        SDL_SetTextureBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sdl_, ScaleModeOf(filter_));
        // A new texture has no defined pixels yet, so the upload below must run even if dirty_ was
        // already cleared.
        dirty_ = true;
    }
    if (dirty_) {
        SDL_UpdateTexture(sdl_, nullptr, surface_->pixels, surface_->pitch);
        dirty_ = false;
    }
    return sdl_;
}

}  // namespace engine
