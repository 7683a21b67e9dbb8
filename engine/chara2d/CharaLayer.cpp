/*
 * Moves an object and its whole subtree to one layer, parent first; a null object is ignored.
 */
#include "engine/chara2d/CharaLayer.h"

#include "engine/core/GameObject.h"

namespace engine::chara2d {

void SetLayerRecursively(GameObject* go, int layer) {
    if (!go) return;
    go->layer = layer;
    for (Transform* child : go->transform()->children()) SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace engine::chara2d
