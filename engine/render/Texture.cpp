#include "engine/render/Texture.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/VideoSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <typeindex>

namespace engine {
namespace {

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

std::shared_ptr<Texture> Texture::FromBytes(const std::string& name, std::string bytes, const std::string& ext,
                                            const std::string& origin) {
    (void)ext;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        Log::Errorf("Texture: cannot decode {}: {}", origin.empty() ? name : origin, IMG_GetError());
        return nullptr;
    }
    auto t = FromSurface(s, name);
    if (t) t->path = origin;
    return t;
}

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
    Uint8* p = PixelAt(surface_, x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture::Apply() { dirty_ = true; }

std::string Texture::EncodeToPNG() const {
    std::string out;
    if (!surface_) return out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return out;
    // A write-only stream that appends to the string.
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t n) -> size_t {
        WriteToString(ctx->hidden.unknown.data1, const_cast<void*>(p), static_cast<int>(size * n));
        return n;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    if (IMG_SavePNG_RW(surface_, rw, 1) != 0) {
        Log::Errorf("Texture: cannot encode {}: {}", name, IMG_GetError());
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
        if (!sdl_) {
            Log::Errorf("Texture: cannot upload {}: {}", name, SDL_GetError());
            return nullptr;
        }
        sdlGeneration_ = VideoSystem::rendererGeneration();
        SDL_SetTextureBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sdl_, ScaleModeOf(filter_));
        dirty_ = true;
    }
    if (dirty_) {
        SDL_UpdateTexture(sdl_, nullptr, surface_->pixels, surface_->pitch);
        dirty_ = false;
    }
    return sdl_;
}

}  // namespace engine
