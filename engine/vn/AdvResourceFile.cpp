/*
 * Fills a file object from the built-in resources. Load resets both status flags,
 * LoadFromResources picks the slot by the file's type, and its result goes to Finish together with
 * the two callbacks.
 */
#include "engine/vn/AdvResourceFile.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

namespace engine::vn {

bool AdvResourceFile::LoadFromResources(AdvFile& file, const std::string& path) {
    switch (file.Type()) {
        case AdvFileType::Text:
            if (auto t = Resources::Load<TextAsset>(path)) {
                file.text = t->text;
                return true;
            }
            return false;
        case AdvFileType::Texture:
            // This slot is assigned even when nothing loads, so a failure leaves it null, while a
            // failed text load leaves the old text alone.
            file.texture = Resources::Load<Sprite>(path);
            return file.texture != nullptr;
        case AdvFileType::Sound:
            file.sound = Resources::Load<AudioClip>(path);
            return file.sound != nullptr;
        case AdvFileType::Object:
            file.object = Resources::Load<Prefab>(path);
            return file.object != nullptr;
    }
    return false;
}

Routine AdvResourceFile::Load(std::function<void()> onComplete, std::function<void()> onFailed) {
    isLoadEnd = isLoadError = false;
    Finish(LoadFromResources(*this, PathWithoutExtension()), onComplete, onFailed);
    // The body never waits; co_return is what makes it a coroutine.
    co_return;
}

}  // namespace engine::vn
