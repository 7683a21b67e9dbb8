#pragma once
// The files of the downloaded-image cache: "img_down_loader" in the persistent data
// folder, one PNG per picture in sub-folders. No index, no expiry: a file is used for as
// long as it exists.
//
// File paths are keys made by the game ("img/<name>"): a path with "..", ".", a
// backslash, an absolute start or a control character is refused, so nothing from a
// server can name a file outside the cache.
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace ImageDownloader {

class ImageHandler;

class ImageLocalCache {
public:
    static constexpr const char* IMAGE_DOWN_LOADER_FOLDER_NAME = "img_down_loader";
    // PNGs shorter than this are taken for empty pictures and not kept.
    static constexpr std::size_t MinSavedPngBytes = 123;

    static std::string RootPath();
    static std::string GetFullPath(const std::string& filePath);
    static bool IsSafeFilePath(const std::string& filePath);

    // The cached picture of the request, or null when there is none. A file that does
    // not decode is deleted, so the picture is fetched again.
    static std::shared_ptr<engine::Texture> LoadImage(const ImageHandler& handler);
    // Writes the picture as PNG and returns it; a PNG under 123 bytes is not written and
    // a 1 x 1 transparent texture comes back instead.
    static std::shared_ptr<engine::Texture> SaveImage(std::shared_ptr<engine::Texture> texture,
                                                      const std::string& filePath);
    static void CheckFolder(const std::string& fullPath);
    // A folder of the cache with everything in it; the empty name is the whole cache.
    static void DeleteDataFolder(const std::string& folder);
    // The same directly under the persistent data folder (the earlier layout). The
    // empty name is refused: it would be the whole data folder.
    static void OldDeleteDataFolder(const std::string& folder);
    static void Log(const std::string& text);
};

}  // namespace ImageDownloader
