#pragma once
// Object-tree templates (.prefab JSON) and Instantiate.
//
//   {"name": "TextWindow", "active": true, "tag": "Untagged", "layer": 5,
//    "components": [{"type": "RectTransform", "sizeDelta": [600, 400]},
//                   {"type": "TextWindow", "titleText": "content/Title"}],
//    "children": [ ... ]}
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Prefab : public Asset {
public:
    Json root;
    static std::vector<std::string> Extensions() { return {".prefab"}; }
    static std::shared_ptr<Prefab> FromBytes(const std::string& name, std::string bytes, const std::string& ext,
                                             const std::string& origin);
    static std::shared_ptr<Prefab> FromJson(Json j, std::string origin = {});
};

// Builds a new object tree from a template, under parent (or at the scene root).
// Awake/OnEnable run after the whole tree exists and every field is set.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// Deep copy of a live object tree; references inside the tree point into the copy.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(T* original, Transform* parent = nullptr, bool worldPositionStays = false);

// The JSON form of a live tree (what Instantiate copies through).
Json SerializeObject(GameObject* root, FieldContext& ctx);
GameObject* BuildObject(const Json& node, Transform* parent, FieldContext& ctx);

template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(T* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    GameObject* go = original->gameObject();
    size_t index = 0;
    for (size_t i = 0; i < go->components().size(); ++i)
        if (go->components()[i].get() == original) index = i;
    GameObject* copy = Instantiate(go, parent, worldPositionStays);
    if (!copy || index >= copy->components().size()) return nullptr;
    return dynamic_cast<T*>(copy->components()[index].get());
}

}  // namespace engine
