#pragma once
// Extension operations on engine objects: the direct child's component and the sorting
// layer of a sprite.
#include "engine/core/GameObject.h"
#include "game/framework/util/LayerData.h"

#include <string>

namespace engine {
class SpriteRenderer;
}

class ex {
public:
    // The direct child by name's first T; null without a log.
    template <class T>
    static T* FindChild(engine::Transform* t, const std::string& childName) {
        if (!t) return nullptr;
        engine::Transform* child = t->Find(childName);
        return child ? child->gameObject()->GetComponent<T>() : nullptr;
    }
    static void ChangeLayer(engine::SpriteRenderer* sr, const LayerData& data);
    static LayerData GetLayerData(engine::SpriteRenderer* sr);
};
