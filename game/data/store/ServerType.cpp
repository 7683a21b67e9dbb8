/*
 * Converts the two enums to and from text, using each enumerator's value as the index into a name
 * table.
 */
#include "game/data/store/ServerType.h"

#include <array>

namespace {
// The order must match the enumerators, which run from 0 without gaps: Beta is 3, so its name sits
// at index 3.
constexpr std::array<std::string_view, 6> kServer = {"Local", "DebugServer", "TestFlight", "Beta", "StagingServer", "HonbanServer"};
constexpr std::array<std::string_view, 4> kAsset = {"Local_Resources", "Local_AssetBundle", "Server_AssetBundle",
                                                    "Server_AssetBundle_CheckVer"};
}  // namespace

std::string_view ServerTypeName(ServerType t) {
    // A negative value turns into a huge index here, so the one bound check below gives an empty
    // view for it too.
    auto i = static_cast<size_t>(t);
    return i < kServer.size() ? kServer[i] : std::string_view{};
}

std::optional<ServerType> ServerTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kServer.size(); ++i)
        if (kServer[i] == name) return static_cast<ServerType>(i);
    return std::nullopt;
}

std::string_view UseAssetTypeName(UseAssetType t) {
    auto i = static_cast<size_t>(t);
    return i < kAsset.size() ? kAsset[i] : std::string_view{};
}

std::optional<UseAssetType> UseAssetTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kAsset.size(); ++i)
        if (kAsset[i] == name) return static_cast<UseAssetType>(i);
    return std::nullopt;
}
