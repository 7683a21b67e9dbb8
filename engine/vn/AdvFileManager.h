#pragma once
// Where the story engine's files come from. The engine names its files inside one
// project folder; onFindAsset may answer each request with the game's own file object
// (the default loads built-in resources). Names from scenarios are asset keys, never
// paths: a key with "..", a leading "/", a drive letter, a backslash, NUL or another
// control character is refused and logged.
#include "engine/vn/AdvFile.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::vn {

class AdvFileManager {
public:
    using FindAssetFn =
        std::function<std::unique_ptr<AdvFile>(AdvFileManager& manager, const std::string& fileName, AdvFileType type)>;

    // The folder every file name starts with.
    std::string projectFolder = "map_adv_testpro";
    // Answers a file request; unset or answering null: the built-in resources.
    FindAssetFn onFindAsset;

    // A new file object for the name, or null when the name is refused.
    std::unique_ptr<AdvFile> GetFile(const std::string& fileName, AdvFileType type);

    // The file names of a scenario's parts, built from keys written in scenarios.
    std::string ScenarioFileName(const std::string& key) const;
    std::string BgFileName(const std::string& key) const;
    std::string CharacterFileName(const std::string& key) const;
    std::string BgmFileName(const std::string& key) const;
    std::string SeFileName(const std::string& key) const;

    // Whether a key or a name built from keys may be used. Subfolders ("a/b") are allowed
    // only when allowSubfolders is set. Logs the reason with the context text.
    static bool IsSafeAssetKey(std::string_view key, bool allowSubfolders, std::string_view context);
};

}  // namespace engine::vn
