#pragma once
// The template of an animated 2D character: layered sprite parts (back to front, each
// optionally hanging from another part), named float parameters, and looping animations
// that move, turn, scale and fade parts over time.
//
// Resources: "Chara2D/Models/cat_001" finds cat_001.chara2d, a JSON object:
//   {"parameters": [{"id": "Param_Item_001_001_001", "default": 0, "min": 0, "max": 1}],
//    "parts": [{"id": "body", "sprite": "Chara2D/Cats/cat_001/body",
//               "parent": "root part id" (optional), "position": [x, y] (world units, in
//               the parent's frame), "rotation": deg, "scale": [sx, sy], "opacity": 0..1,
//               "order": n (optional draw order, default the part's index; a part hangs
//               from an earlier part but may draw behind it),
//               "parameter": "id" (optional: the part's opacity is multiplied by the
//               parameter's value, clamped to 0..1, so 1 shows it and 0 hides it)}],
//    "animations": [{"name": "idle", "duration": 4, "loop": true,
//                    "tracks": [{"part": "tail", "property": "rotation",
//                                "interp": "smooth", "keys": [[0, 0], [2, -10], [4, 0]]}]}],
//    "defaultAnimation": "idle"}
// Track properties: "x", "y" (added to the position), "rotation" (added, degrees,
// counter-clockwise), "scaleX", "scaleY", "opacity" (multiplied). Sizes come from the
// sprites (their pixelsPerUnit and pivot: a part turns about its sprite's pivot). Interpolation:
// "linear" (default), "smooth" (ease in and out) or "step" (holds each key's value).
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::chara2d {

class CharaModelData : public Asset {
public:
    enum class Property { X, Y, Rotation, ScaleX, ScaleY, Opacity };
    enum class Interp { Linear, Smooth, Step };

    struct Key {
        float time = 0;
        float value = 0;
    };
    struct Track {
        int part = -1;  // index into parts
        Property property = Property::X;
        Interp interp = Interp::Linear;
        std::vector<Key> keys;  // ascending times, at least one
        float Evaluate(float t) const;
    };
    struct Animation {
        std::string name;
        float duration = 1;
        bool loop = true;
        std::vector<Track> tracks;
    };
    struct Part {
        std::string id;
        std::string sprite;  // resource path of the sprite; empty draws nothing
        int parent = -1;     // index into parts (always an earlier part)
        Vector2 position{0, 0};
        float rotation = 0;
        Vector2 scale{1, 1};
        float opacity = 1;
        int parameter = -1;  // index into parameters, or -1
        int order = 0;       // draw order among the parts (back to front)
    };
    struct Parameter {
        std::string id;
        float defaultValue = 0;
        float min = 0;
        float max = 1;
    };

    // Limits that keep a hostile file from costing more than a real model.
    static constexpr size_t kMaxParts = 512;
    static constexpr size_t kMaxParameters = 1024;
    static constexpr size_t kMaxAnimations = 64;
    static constexpr size_t kMaxTracks = 2048;
    static constexpr size_t kMaxKeys = 4096;
    static constexpr size_t kMaxTextLength = 256;

    std::vector<Parameter> parameters;
    std::vector<Part> parts;
    std::vector<Animation> animations;
    std::string defaultAnimation;

    // Null with a reason in *error for text that is no valid model.
    static std::shared_ptr<CharaModelData> Parse(std::string_view json, std::string* error = nullptr);

    static std::vector<std::string> Extensions() { return {".chara2d"}; }
    static std::shared_ptr<CharaModelData> FromBytes(const std::string& name, std::string bytes, const std::string& ext,
                                                     const std::string& origin);

    int FindPart(std::string_view id) const;
    int FindParameter(std::string_view id) const;
    // The named animation, else the default one, else the first; null without any.
    const Animation* FindAnimation(std::string_view name) const;
};

}  // namespace engine::chara2d
