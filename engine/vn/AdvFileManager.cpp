/*
 * Turns the keys in scenario rows into file names below projectFolder, and file names into AdvFile
 * objects that are not loaded yet. The builders only join text, so a key has to pass
 * IsSafeAssetKey before it reaches them.
 */
#include "engine/vn/AdvFileManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/vn/AdvResourceFile.h"

namespace engine::vn {

bool AdvFileManager::IsSafeAssetKey(std::string_view key, bool allowSubfolders, std::string_view context) {
    if (key.find('\\') != std::string_view::npos) {
        Log::Warningf("{}: refused asset name '{}': contains a backslash", context, std::string(key.substr(0, 200)));
        return false;
    }
    return Resources::IsSafeAssetName(key, allowSubfolders, context);
}

// Subfolders are allowed here because the full name contains them. The game's hook is asked first;
// when it returns null, the file comes from AdvResourceFile. A refused name gives null, which
// LoadFile treats as a failed load.
std::unique_ptr<AdvFile> AdvFileManager::GetFile(const std::string& fileName, AdvFileType type) {
    if (!IsSafeAssetKey(fileName, true, "AdvFileManager")) return nullptr;
    if (onFindAsset)
        if (auto f = onFindAsset(*this, fileName, type)) return f;
    return std::make_unique<AdvResourceFile>(fileName, type);
}

std::string AdvFileManager::ScenarioFileName(const std::string& key) const {
    return projectFolder + "/Scenario/" + key + ".txt";
}
std::string AdvFileManager::BgFileName(const std::string& key) const {
    return projectFolder + "/Texture/BG/" + key + ".png";
}
std::string AdvFileManager::CharacterFileName(const std::string& key) const {
    return projectFolder + "/Texture/Character/" + key + ".png";
}
std::string AdvFileManager::BgmFileName(const std::string& key) const {
    return projectFolder + "/Sound/BGM/" + key + ".ogg";
}
std::string AdvFileManager::SeFileName(const std::string& key) const {
    return projectFolder + "/Sound/SE/" + key + ".ogg";
}

}  // namespace engine::vn
