#pragma once
// A texture that cameras and Graphics::PushRenderTarget draw into. It is a Texture, so
// images and materials show it like any other. In a window its pixels live on the
// renderer; headless they live in memory (surface()), drawn in software on captured frames
// and kept from one to the next. Either way they start clear.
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
    // The target texture on the current renderer (made on first use); headless, a copy of
    // the pixels in memory. Null when nothing draws.
    SDL_Texture* sdlTexture() const override;
    bool isRenderTexture() const override { return true; }
    const int32_t* OpaqueRows() const override { return nullptr; }
    const int32_t* SolidRows() const override { return nullptr; }
    bool IsCreated() const;
    void Release();

    // Headless: the pixels to draw into (made clear on first use), marked as changed. Null
    // in a window, where the renderer draws into sdlTexture().
    SDL_Surface* PixelsForDrawing();
    // What software drawing has touched since the whole texture was last cleared to one
    // colour: a clear to that colour again only has that box to wipe. Pixel boxes x0, y0
    // (inclusive) to x1, y1 (exclusive).
    void NoteDrawn(int x0, int y0, int x1, int y1);
    void NoteCleared(uint32_t pixel);
    // Whether every pixel outside drawnBox() holds `pixel`.
    bool IsClearedTo(uint32_t pixel) const { return clearKnown_ && clearPixel_ == pixel; }
    const int* drawnBox() const { return drawn_; }

    // A copy of the drawn pixels (null when there is no renderer), and one pixel of it.
    std::shared_ptr<Texture> ReadPixels() const;
    Color ReadPixel(int x, int y) const;
    // Stable id for draw records.
    int id() const { return id_; }

private:
    int width_ = 0;
    int height_ = 0;
    int id_ = 0;
    bool clearKnown_ = false;
    uint32_t clearPixel_ = 0;
    int drawn_[4] = {0, 0, 0, 0};
};

}  // namespace engine
