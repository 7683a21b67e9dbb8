#pragma once
// A texture that cameras and Graphics::PushRenderTarget draw into. It is a Texture, so
// images and materials show it like any other. Its pixels live on the renderer only: they
// exist on frames that draw (window mode, captured headless frames) and start clear.
//
// Resources: "RenderTextures/Live2DTex_map" finds Live2DTex_map.renderTexture, a JSON
// {"width":512,"height":512}.
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture() override;
    static std::shared_ptr<RenderTexture> Create(int width, int height, std::string name = "RenderTexture");

    static std::vector<std::string> Extensions() { return {".renderTexture"}; }
    static std::shared_ptr<RenderTexture> FromBytes(const std::string& name, std::string bytes,
                                                    const std::string& ext, const std::string& origin);

    int width() const override { return width_; }
    int height() const override { return height_; }
    // Drops the contents when the size changes.
    void Resize(int width, int height);
    // The target texture on the current renderer (made on first use). Null when nothing draws.
    SDL_Texture* sdlTexture() const override;
    bool isRenderTexture() const override { return true; }
    bool IsCreated() const;
    void Release() { DropRendererCopy(); }

    // A copy of the drawn pixels (null when there is no renderer), and one pixel of it.
    std::shared_ptr<Texture> ReadPixels() const;
    Color ReadPixel(int x, int y) const;
    // Stable id for draw records.
    int id() const { return id_; }

private:
    int width_ = 0;
    int height_ = 0;
    int id_ = 0;
};

}  // namespace engine
