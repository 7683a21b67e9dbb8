#pragma once
#include <optional>
#include <string_view>

// Which server the game talks to; Local means none (offline data).
enum class ServerType : int { Local = 0, DebugServer = 1, TestFlight = 2, Beta = 3, StagingServer = 4, HonbanServer = 5 };

// Where assets come from.
enum class UseAssetType : int { Local_Resources = 0, Local_AssetBundle = 1, Server_AssetBundle = 2, Server_AssetBundle_CheckVer = 3 };

std::string_view ServerTypeName(ServerType t);
std::optional<ServerType> ServerTypeFromName(std::string_view name);
std::string_view UseAssetTypeName(UseAssetType t);
std::optional<UseAssetType> UseAssetTypeFromName(std::string_view name);
