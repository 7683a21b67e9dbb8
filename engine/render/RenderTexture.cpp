/*
 * Holds a drawable texture in one of two stores: an SDL target texture when there is a window, or
 * a surface in memory when headless. Either is made on first use, by sdlTexture() or
 * PixelsForDrawing(), and starts clear; after Release() the next use makes a new one at the
 * current size. Headless drawing code has to report its writes through NoteDrawn() and
 * NoteCleared(), because the clear colour and touched box kept here do not follow the pixels by
 * themselves.
 */
#include "engine/render/RenderTexture.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/VideoSystem.h"

#include <SDL.h>

#include <algorithm>
#include <typeindex>

namespace engine {
namespace {

int g_nextId = 1;

// The bool exists so that its initializer runs at program start and registers the loader for asset
// fields of this type.
[[maybe_unused]] const bool kLoader = [] {
    RegisterAssetFieldLoader(std::type_index(typeid(RenderTexture)), [](const std::string& path) -> std::shared_ptr<Asset> {
        return Resources::Load<RenderTexture>(path);
    });
    return true;
}();

}  // namespace

RenderTexture::RenderTexture(int w, int h) : width_(std::max(w, 1)), height_(std::max(h, 1)), id_(g_nextId++) {
    name = "RenderTexture";
}

RenderTexture::~RenderTexture() = default;

std::shared_ptr<RenderTexture> RenderTexture::Create(int w, int h, std::string n) {
    auto t = std::make_shared<RenderTexture>(w, h);
    t->name = std::move(n);
    return t;
}

std::shared_ptr<RenderTexture> RenderTexture::FromBytes(const std::string& n, std::string bytes, const std::string&,
                                                        const std::string& origin) {
    // With exceptions off, malformed text parses to a discarded value, which is_object() turns
    // down; that test must come first because value() throws on anything but an object.
    Json j = Json::parse(bytes, nullptr, false);
    if (!j.is_object() || !j.value("width", Json()).is_number_integer() || !j.value("height", Json()).is_number_integer()) {
        Log::Warningf("RenderTexture: {} needs {{\"width\":w,\"height\":h}}", origin.empty() ? n : origin);
        return nullptr;
    }
    int w = j["width"].get<int>(), h = j["height"].get<int>();
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
        Log::Warningf("RenderTexture: {}: size {}x{} is out of range", origin.empty() ? n : origin, w, h);
        return nullptr;
    }
    auto t = Create(w, h, n);
    if (j.value("filterMode", std::string()) == "Point") t->SetFilterMode(FilterMode::Point);
    return t;
}

void RenderTexture::Resize(int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    // Compared after the clamp, so Resize(0, 0) on a 1x1 texture keeps its contents.
    if (w == width_ && h == height_) return;
    Release();
    width_ = w;
    height_ = h;
}

void RenderTexture::Release() {
    DropRendererCopy();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    // Left true, IsClearedTo() would go on vouching for pixels that are gone.
    clearKnown_ = false;
}

// Grows the box to the smallest one holding both: (10,10)-(20,20) joined by (30,5)-(40,15) becomes
// (10,5)-(40,20). Parts outside the texture are cut off first, and an empty rest changes nothing.
void RenderTexture::NoteDrawn(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    if (x1 <= x0 || y1 <= y0) return;
    // An empty box is replaced rather than joined, since its zeros would stretch the result to the
    // top left corner.
    if (drawn_[2] <= drawn_[0] || drawn_[3] <= drawn_[1]) {
        drawn_[0] = x0, drawn_[1] = y0, drawn_[2] = x1, drawn_[3] = y1;
        return;
    }
    drawn_[0] = std::min(drawn_[0], x0);
    drawn_[1] = std::min(drawn_[1], y0);
    drawn_[2] = std::max(drawn_[2], x1);
    drawn_[3] = std::max(drawn_[3], y1);
}

void RenderTexture::NoteCleared(uint32_t pixel) {
    clearKnown_ = true;
    clearPixel_ = pixel;
    drawn_[0] = drawn_[1] = drawn_[2] = drawn_[3] = 0;
}

bool RenderTexture::IsCreated() const {
    if (VideoSystem::headless()) return surface_ != nullptr;
    return sdl_ && sdlGeneration_ == VideoSystem::rendererGeneration() && VideoSystem::renderer();
}

SDL_Surface* RenderTexture::PixelsForDrawing() {
    if (!VideoSystem::headless()) return nullptr;
    if (!surface_) {
        // Zero-filled: clear.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_) {
            Log::Errorf("RenderTexture: cannot make {} ({}x{}): {}", name, width_, height_, SDL_GetError());
            return nullptr;
        }
        NoteCleared(0);
    }
    dirty_ = true;  // the renderer's copy, if one is asked for, is made again
    return surface_;
}

SDL_Texture* RenderTexture::sdlTexture() const {
    // Headless, the pixels in memory are the texture; a renderer copy follows them.
    if (VideoSystem::headless()) return surface_ ? Texture::sdlTexture() : nullptr;
    SDL_Renderer* r = VideoSystem::renderer();
    if (!r) return nullptr;
    // A texture of an earlier renderer is forgotten, not destroyed: SDL frees a renderer's
    // textures along with it.
    if (sdl_ && sdlGeneration_ != VideoSystem::rendererGeneration()) sdl_ = nullptr;
    if (!sdl_) {
        sdl_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!sdl_) {
            Log::Errorf("RenderTexture: cannot make {} ({}x{}): {}", name, width_, height_, SDL_GetError());
            return nullptr;
        }
        sdlGeneration_ = VideoSystem::rendererGeneration();
        SDL_SetTextureBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sdl_, filter_ == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // Starts clear, whatever the renderer had in the memory.
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        SDL_SetRenderTarget(r, sdl_);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        // The target is put back below, but the draw colour stays transparent black and the blend
        // mode stays BLEND: a caller halfway through drawing must set its own again.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(r, previous);
    }
    return sdl_;
}

std::shared_ptr<Texture> RenderTexture::ReadPixels() const {
    if (VideoSystem::headless()) {
        // Before anything was drawn the copy is a fresh zero-filled surface, so the caller gets
        // clear pixels instead of null.
        SDL_Surface* copy = surface_ ? SDL_DuplicateSurface(surface_)
                                     : SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
        return copy ? Texture::FromSurface(copy, name) : nullptr;
    }
    SDL_Renderer* r = VideoSystem::renderer();
    SDL_Texture* t = sdlTexture();
    if (!r || !t) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, t);
    int rc = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
    // Restored before the result is looked at, so a failed read also leaves the renderer's target
    // as it was.
    SDL_SetRenderTarget(r, previous);
    if (rc != 0) {
        Log::Errorf("RenderTexture: cannot read {}: {}", name, SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return Texture::FromSurface(s, name);
}

Color RenderTexture::ReadPixel(int x, int y) const {
    if (VideoSystem::headless()) {
        if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
        const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
    }
    // In a window each call copies the whole texture back to read one pixel; for many pixels, take
    // ReadPixels() once.
    auto copy = ReadPixels();
    return copy ? copy->GetPixel(x, y) : Color::clear();
}

}  // namespace engine
