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
    if (w == width_ && h == height_) return;
    DropRendererCopy();
    width_ = w;
    height_ = h;
}

bool RenderTexture::IsCreated() const {
    return sdl_ && sdlGeneration_ == VideoSystem::rendererGeneration() && VideoSystem::renderer();
}

SDL_Texture* RenderTexture::sdlTexture() const {
    SDL_Renderer* r = VideoSystem::renderer();
    if (!r) return nullptr;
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
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(r, previous);
    }
    return sdl_;
}

std::shared_ptr<Texture> RenderTexture::ReadPixels() const {
    SDL_Renderer* r = VideoSystem::renderer();
    SDL_Texture* t = sdlTexture();
    if (!r || !t) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, t);
    int rc = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
    SDL_SetRenderTarget(r, previous);
    if (rc != 0) {
        Log::Errorf("RenderTexture: cannot read {}: {}", name, SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return Texture::FromSurface(s, name);
}

Color RenderTexture::ReadPixel(int x, int y) const {
    auto copy = ReadPixels();
    return copy ? copy->GetPixel(x, y) : Color::clear();
}

}  // namespace engine
