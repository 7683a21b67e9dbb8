/*
 * Keeps downloaded pictures as PNG files in one folder under the persistent data path. Loading and
 * saving both take the handler's relative path, check it with IsSafeFilePath and only then turn it
 * into a full path. Failures are logged and not thrown: a failed load returns null, which sends
 * the caller to the web, and a failed write costs just the stored copy. Two further methods delete
 * folders.
 */
#include "game/data/assets/ImageLocalCache.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "game/data/assets/ImageHandler.h"

#include <filesystem>

namespace ImageDownloader {
namespace fs = std::filesystem;

void ImageLocalCache::Log(const std::string& text) { engine::Log::Info("###>>>ImageLocalCache =>\n" + text); }

std::string ImageLocalCache::RootPath() {
    return (fs::path(engine::Application::persistentDataPath()) / IMAGE_DOWN_LOADER_FOLDER_NAME).generic_string();
}

// An empty path means the cache root itself, which DeleteDataFolder uses to clear everything.
std::string ImageLocalCache::GetFullPath(const std::string& filePath) {
    if (filePath.empty()) return RootPath();
    return (fs::path(RootPath()) / filePath).generic_string();
}

bool ImageLocalCache::IsSafeFilePath(const std::string& filePath) {
    // Without a data folder there is no cache (never the working folder).
    if (engine::Application::persistentDataPath().empty()) return false;
    if (!engine::Resources::IsSafeAssetName(filePath, true, "ImageLocalCache")) return false;
    // Windows treats a backslash as a separator, but the split below knows only '/', so such a
    // path is refused on every platform.
    if (filePath.find('\\') != std::string::npos) {
        engine::Log::Warning("ImageLocalCache: refused file path with a backslash");
        return false;
    }
    std::size_t start = 0;
    // The comparison includes the end so that a trailing slash is caught: "a/" has size 2, the
    // second round starts at 2 and finds an empty part. "a/b" passes with the parts "a" and "b".
    while (start <= filePath.size()) {
        std::size_t end = filePath.find('/', start);
        if (end == std::string::npos) end = filePath.size();
        const std::string part = filePath.substr(start, end - start);
        if (part.empty() || part == ".") {
            engine::Log::Warning("ImageLocalCache: refused file path '" + filePath.substr(0, 200) + "'");
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::shared_ptr<engine::Texture> ImageLocalCache::LoadImage(const ImageHandler& handler) {
    const std::string filePath = handler.FilePath();
    if (!IsSafeFilePath(filePath)) return nullptr;
    const std::string path = GetFullPath(filePath);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        Log("LoadImage : " + path + " file not exists ...");
        return nullptr;
    }
    auto bytes = engine::ReadFile(path);
    if (!bytes) {
        Log("LoadImage : " + path + " cannot be read");
        return nullptr;
    }
    // The type is fixed as PNG whatever the picture's address says, because SaveImage writes
    // nothing else.
    auto texture = engine::Texture::FromBytes(handler.FileName, std::move(*bytes), ".png", path);
    if (!texture) {
        // A damaged file would be used for ever: drop it and fetch the picture again.
        Log("LoadImage : " + path + " does not decode; deleted");
        fs::remove(path, ec);
        return nullptr;
    }
    Log("LoadImage : " + path + " load success !!");
    return texture;
}

std::shared_ptr<engine::Texture> ImageLocalCache::SaveImage(std::shared_ptr<engine::Texture> texture,
                                                            const std::string& filePath) {
    // A refused path only skips the saving; the caller still gets its texture back.
    if (!texture || !IsSafeFilePath(filePath)) return texture;
    const std::string path = GetFullPath(filePath);
    std::error_code ec;
    if (fs::exists(path, ec)) {
        Log("SaveImage : " + path + " delete old file");
        fs::remove(path, ec);
        if (ec) Log("SaveImage : " + ec.message());
    }
    // The folder has to exist before the write, as DirectoryName may name one not yet made.
    CheckFolder(path);
    const std::string png = texture->EncodeToPNG();
    // An encoding below the minimum is not stored; the caller gets a transparent 1x1 texture in
    // place of the picture.
    if (png.size() < MinSavedPngBytes) return engine::Texture::Create(1, 1, engine::Color(0, 0, 0, 0));
    if (!engine::WriteFileAtomic(path, png)) {
        Log("SaveImage : " + path + " cannot be written");
        return texture;
    }
    Log("SaveImage : " + path + " save success !!");
    return texture;
}

// Creates all missing parent folders of a file path. A failure is only logged here and shows up
// when the file is written.
void ImageLocalCache::CheckFolder(const std::string& fullPath) {
    const fs::path folder = fs::path(fullPath).parent_path();
    std::error_code ec;
    if (fs::exists(folder, ec)) return;
    Log("CheckFolder create folder  : " + folder.generic_string());
    fs::create_directories(folder, ec);
    if (ec) Log("CheckFolder : " + ec.message());
}

void ImageLocalCache::DeleteDataFolder(const std::string& folder) {
    // An empty folder is let past the path check, which would refuse it, and clears the whole
    // cache. The data path is therefore tested separately: if it were empty, the root would be
    // relative to the working folder.
    if (engine::Application::persistentDataPath().empty() || (!folder.empty() && !IsSafeFilePath(folder))) return;
    const std::string path = GetFullPath(folder);
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    Log("Delete Cache Folder: " + path);
    fs::remove_all(path, ec);
    if (ec) Log("DeleteDataFolder : " + ec.message());
}

// Deletes a folder directly under the persistent data path, not under the cache root. An empty
// name is refused here, since it would stand for the entire data folder.
void ImageLocalCache::OldDeleteDataFolder(const std::string& folder) {
    if (folder.empty() || !IsSafeFilePath(folder)) return;
    const std::string path = (fs::path(engine::Application::persistentDataPath()) / folder).generic_string();
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    Log("Delete Cache Folder: " + path);
    fs::remove_all(path, ec);
    if (ec) Log("OldDeleteDataFolder : " + ec.message());
}

}  // namespace ImageDownloader
