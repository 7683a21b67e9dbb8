#pragma once
// One request of the downloaded-image cache and its result.
#include <chrono>
#include <memory>
#include <string>

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace ImageDownloader {

// Our textures are always 32-bit RGBA.
enum class TextureFormat : int { RGBA32 = 4 };

class ImageHandler {
public:
    std::string FileName;
    std::string DirectoryName;  // sub-folder of the cache root, or empty
    std::string Url;
    bool IsFinish = false;
    bool IsSucceed = false;
    std::chrono::system_clock::time_point LastUpdateTime{};
    std::shared_ptr<engine::Texture> ImageTexture;
    TextureFormat textureFormat = TextureFormat::RGBA32;

    ImageHandler() = default;
    ImageHandler(std::string fileName, std::string dirName, std::string url,
                 TextureFormat format = TextureFormat::RGBA32);

    // FileName, or DirectoryName + "/" + FileName.
    std::string FilePath() const;
    // A new sprite of the whole texture (pivot bottom-left, 100 pixels per unit) on every
    // read; null without a texture.
    std::shared_ptr<engine::Sprite> SpriteData() const;

    void Reset();
    void Reset(std::string fileName, std::string dirName, std::string url);
    void Reset(std::string fileName, std::string dirName, std::string url, TextureFormat format);
    TextureFormat Format() const { return textureFormat; }
    // Ends the request: succeeded when there is a texture.
    void SetDownloadData(std::shared_ptr<engine::Texture> texture, std::chrono::system_clock::time_point time);
};

}  // namespace ImageDownloader
