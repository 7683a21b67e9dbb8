#pragma once
// A file the story engine asks for: its name, its kind, and after loading its text,
// picture, sound or template. The game may answer the engine's questions with its own
// subclass (AdvFileManager::onFindAsset), for example to read from asset bundles.
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class Prefab;
class Sprite;
}  // namespace engine

namespace engine::vn {

enum class AdvFileType { Text = 0, Texture = 1, Sound = 2, Object = 3 };

class AdvFile {
public:
    AdvFile(std::string fileName, AdvFileType type) : fileName_(std::move(fileName)), type_(type) {}
    virtual ~AdvFile() = default;
    AdvFile(const AdvFile&) = delete;
    AdvFile& operator=(const AdvFile&) = delete;

    // The name as the engine wrote it ("map_adv_testpro/Texture/BG/bg_port.png").
    const std::string& FileName() const { return fileName_; }
    AdvFileType Type() const { return type_; }
    // The name without its extension.
    std::string PathWithoutExtension() const;

    // Whether the file needs no download before it can be loaded.
    virtual bool IsCachedOrLocal() const { return true; }
    // Run as a routine on the engine's object; ends in exactly one of the two callbacks.
    virtual Routine Load(std::function<void()> onComplete, std::function<void()> onFailed) = 0;
    virtual void Unload() {}

    bool IsLoadEnd() const { return isLoadEnd; }
    bool IsLoadError() const { return isLoadError; }

    // What a load produced, by kind.
    std::string text;
    std::shared_ptr<Sprite> texture;
    std::shared_ptr<AudioClip> sound;
    std::shared_ptr<Prefab> object;

protected:
    // Sets the flags and calls the matching callback.
    void Finish(bool ok, const std::function<void()>& onComplete, const std::function<void()>& onFailed);
    bool isLoadEnd = false;
    bool isLoadError = false;

private:
    std::string fileName_;
    AdvFileType type_;
};

}  // namespace engine::vn
