/*
 * Holds the state of one picture request from queueing to result. The names and address say what
 * to fetch and where it is cached, SetDownloadData stores the outcome, and the Reset forms return
 * the handler to its unfinished state for another use.
 */
#include "game/data/assets/ImageHandler.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace ImageDownloader {

ImageHandler::ImageHandler(std::string fileName, std::string dirName, std::string url, TextureFormat format)
    : FileName(std::move(fileName)), DirectoryName(std::move(dirName)), Url(std::move(url)), textureFormat(format) {}

std::string ImageHandler::FilePath() const {
    // Without this case an empty folder would give "/a.png", a path with an empty first part.
    if (DirectoryName.empty()) return FileName;
    return DirectoryName + "/" + FileName;
}

std::shared_ptr<engine::Sprite> ImageHandler::SpriteData() const {
    if (!ImageTexture) return nullptr;
    const engine::Rect whole(0, 0, static_cast<float>(ImageTexture->width()), static_cast<float>(ImageTexture->height()));
    return engine::Sprite::Create(ImageTexture, whole, engine::Vector2(0.0f, 0.0f), 100.0f);
}

// Clears the result only; names, address and LastUpdateTime survive, so the same request can be
// queued again.
void ImageHandler::Reset() {
    ImageTexture.reset();
    IsFinish = false;
    IsSucceed = false;
    textureFormat = TextureFormat::RGBA32;
}

void ImageHandler::Reset(std::string fileName, std::string dirName, std::string url) {
    Reset(std::move(fileName), std::move(dirName), std::move(url), TextureFormat::RGBA32);
}

void ImageHandler::Reset(std::string fileName, std::string dirName, std::string url, TextureFormat format) {
    // Must come before the assignments, since it sets the format back to RGBA32.
    Reset();
    FileName = std::move(fileName);
    DirectoryName = std::move(dirName);
    Url = std::move(url);
    textureFormat = format;
}

void ImageHandler::SetDownloadData(std::shared_ptr<engine::Texture> texture, std::chrono::system_clock::time_point time) {
    LastUpdateTime = time;
    ImageTexture = std::move(texture);
    IsFinish = true;
    IsSucceed = static_cast<bool>(ImageTexture);
    // Our textures have one format, which the handler already names.
}

}  // namespace ImageDownloader
