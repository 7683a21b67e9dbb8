#pragma once
// Draws a sprite's layers onto a canvas.
#include "Raster.h"
#include "Recipe.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace artgen {

// The label font, opened per size/style on demand.
class Fonts {
public:
    explicit Fonts(std::string path);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    // Null when the font file cannot be opened (text layers are then skipped, once warned).
    TTF_Font* Get(int size, bool bold, int outline);
    const std::string& path() const { return path_; }
    // SDL_ttf is not thread-safe: sprites are drawn in parallel, text one at a time.
    std::mutex& mutex() { return mutex_; }

private:
    std::string path_;
    std::mutex mutex_;
    bool failed_ = false;
    std::map<std::tuple<int, bool, int>, TTF_Font*> open_;
};

// Throws RecipeError for a layer it cannot draw (unknown shape or key, bad colour).
void Paint(const SpriteJob& sprite, Canvas& canvas, Fonts& fonts);

// "#RRGGBB", "#RRGGBBAA", "#RGB", "transparent" or [r, g, b(, a)] in 0..255.
Rgba ParseColor(const nlohmann::json& j);

}  // namespace artgen
