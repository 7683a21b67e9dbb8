#pragma once
// The project's sorting layers: ordered names, first drawn first. Renderers are drawn by
// layer value, then sorting order, then distance from the camera (farther first).
// Defaults: "Background", "Default", "Map", "MapObj", "Board", "Piece", "Top", "Effect",
// "UI"; the setting "render.sortingLayers" (a list of names) replaces them at engine
// start. An id names a layer for good (Default is 0); a value is its place in the order.
// (The game's own SortingLayer component lives in the global namespace; this is
// engine::SortingLayer.)
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
public:
    static const std::vector<std::string>& layers();
    // "Default" is kept (added first) when the list lacks it. Ids of known names stay.
    static void SetLayers(const std::vector<std::string>& names);
    static void ResetToDefaults();
    // -1 for a name that is not a layer.
    static int NameToID(std::string_view name);
    // "" for an unknown id.
    static std::string IDToName(int id);
    static bool IsValid(int id);
    // Place in the order; an unknown name logs once and counts as "Default".
    static int GetLayerValueFromName(std::string_view name);
    static int GetLayerValueFromID(int id);
};

}  // namespace engine
