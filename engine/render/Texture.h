#pragma once
// A picture in memory. The pixels live in an RGBA32 SDL_Surface, so textures load, change
// and encode with no renderer at all (headless); the GPU/renderer copy is made on demand.
//
// Pixel coordinates are the image's own: x from the left, y from the TOP row (as in the
// PNG file and in atlas rects).
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };

class Texture : public Asset {
public:
    Texture();
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Resources: "Images/foo" finds foo.png (or .jpg/.jpeg).
    static std::vector<std::string> Extensions() { return {".png", ".jpg", ".jpeg"}; }
    static std::shared_ptr<Texture> FromBytes(const std::string& name, std::string bytes, const std::string& ext,
                                              const std::string& origin);
    // Pictures from files, bundles and downloads: PNG or JPEG only, told by their
    // signature (not by name), and at most kMaxImageSide pixels on a side. Anything else
    // never reaches a decoder.
    static constexpr int kMaxImageSide = 4096;
    struct ImageHeader {
        const char* format = "";  // "PNG" or "JPG"
        int width = 0, height = 0;
    };
    // The header of an acceptable picture; false with the reason in *why otherwise.
    static bool ReadImageHeader(std::string_view bytes, ImageHeader& out, std::string* why);
    // Decodes an acceptable picture to an RGBA32 surface the caller owns. Null, with the
    // reason logged (naming origin) and in *why, for anything refused or undecodable.
    static SDL_Surface* DecodeImage(std::string_view bytes, const std::string& origin, std::string* why = nullptr);

    // Takes ownership of the surface (converted to RGBA32 when needed). Null on failure.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* takeOwnership, std::string name);
    static std::shared_ptr<Texture> Create(int w, int h, Color fill = Color::clear());
    // One opaque white pixel, shared: what untextured draws and tinted fills use.
    static std::shared_ptr<Texture> whiteTexture();

    virtual int width() const;
    virtual int height() const;
    // Out-of-range reads give clear; out-of-range writes are ignored.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Raw RGBA bytes of one pixel (no float rounding).
    uint32_t GetPixelRGBA(int x, int y) const;
    // Makes the drawn copy follow SetPixel changes (the next draw re-uploads).
    void Apply();
    std::string EncodeToPNG() const;
    bool SaveToPNG(const std::string& file) const;

    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode m);

    // The copy for the current renderer, made (or rebuilt after the renderer changed) on
    // first use. Null when nothing is drawn.
    virtual SDL_Texture* sdlTexture() const;
    // The pixels (RGBA32). Null for textures that only live on the renderer.
    SDL_Surface* surface() const { return surface_; }
    // Render textures answer true: their pixels are on the renderer, not in surface().
    virtual bool isRenderTexture() const { return false; }
    // For each row of the pixels, the columns [first, last) holding any pixel that is not
    // clear (first >= last: the row is clear), two numbers a row, so that software drawing
    // skips clear margins without reading them. Worked out on first use and again after a
    // change (SetPixel, Apply). Null without pixels in memory, and for render textures,
    // whose pixels change under every frame.
    virtual const int32_t* OpaqueRows() const;
    // For each row, the longest run [first, last) of fully opaque pixels (first >= last:
    // none), two numbers a row: software drawing copies such a run without blending it.
    // Kept and dropped with OpaqueRows.
    virtual const int32_t* SolidRows() const;

protected:
    void DropRendererCopy() const;
    void FindRowRuns() const;
    SDL_Surface* surface_ = nullptr;
    mutable SDL_Texture* sdl_ = nullptr;
    mutable uint64_t sdlGeneration_ = 0;  // renderer generation sdl_ belongs to
    mutable bool dirty_ = true;
    mutable std::vector<int32_t> opaqueRows_;
    mutable std::vector<int32_t> solidRows_;
    mutable bool opaqueRowsValid_ = false;
    FilterMode filter_ = FilterMode::Bilinear;
};

}  // namespace engine
