#pragma once
// Recipe files: loading, variable substitution, `foreach` groups and `use` of shared layer
// lists. What comes out is flat: every sprite with its concrete layers.
#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace artgen {

struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SpriteJob {
    std::string path;  // resource path of a single sprite, or the sprite's name in an atlas
    int w = 0, h = 0;
    std::array<double, 2> pivot{0.5, 0.5};
    double pixelsPerUnit = 100.0;
    std::array<int, 4> border{0, 0, 0, 0};  // left, bottom, right, top
    bool writeMeta = false;                 // pivot, pixelsPerUnit or border were given
    bool ownPixelsPerUnit = false;          // given on the sprite itself
    nlohmann::json layers = nlohmann::json::array();
    std::vector<std::string> aliases;  // more resource paths that get a copy of the PNG
    std::string origin;                // recipe file, for messages
};

struct AtlasJob {
    std::string path;
    int padding = 2;
    int maxWidth = 2048;
    bool singles = false;  // also write each sprite as <atlas folder>/<name>.png
    double pixelsPerUnit = 0;  // the atlas default (0: none given)
    std::vector<SpriteJob> sprites;
    std::string origin;
};

struct Recipes {
    std::vector<SpriteJob> sprites;
    std::vector<AtlasJob> atlases;
};

// Reads every file (a directory stands for its *.json files, in name order). Throws
// RecipeError naming the file and the sprite at fault.
Recipes LoadRecipes(const std::vector<std::string>& inputs);

// A resource path made of [A-Za-z0-9_.-] segments separated by '/', nothing empty, no
// "." or ".." segment, not absolute.
bool IsSafeResourcePath(const std::string& path);

}  // namespace artgen
