/*
 * Turns a reward's folder and name into one path and loads the sprite from it.
 */
#include "game/framework/ui/WindowIcons.h"

namespace window_icons {

std::shared_ptr<engine::Sprite> LoadIconSprite(const ObjData& obj) {
    const std::string folder = ObjData::GetSpriteBundlePath(obj);
    const std::string name = ObjData::GetSpritePath(obj);
    if (name.empty()) return nullptr;
    // Folder "a" and name "b" load "a/b".
    return engine::Sprite::Load(folder.empty() ? name : folder + "/" + name);
}

}  // namespace window_icons
