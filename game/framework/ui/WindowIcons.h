#pragma once
// The icon sprite of a reward, as the dialogs show it: the sprite named by the reward's
// kind and id, in the icon folder of its kind.
#include "engine/render/Sprite.h"
#include "game/data/requests/ObjData.h"

#include <memory>

namespace window_icons {
// Null (logged once by the loader) when the picture does not exist.
std::shared_ptr<engine::Sprite> LoadIconSprite(const ObjData& obj);
}  // namespace window_icons
