#pragma once
// The characters standing in a story scene, one child per character key. A key ending in
// "_pic" is a still picture; any other key is asked of the model provider, the seam where
// the animated 2D character runtime attaches its models. Without a provider, or when it
// has no model for the key, the key's still picture ("<key>_pic") stands in.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::vn {

class AdvCharacterLayer : public Behaviour {
public:
    // Makes the model of a key under parent; null when there is none.
    using ModelProviderFn = std::function<GameObject*(const std::string& key, Transform* parent)>;
    // Told of every model made for a story (the game dresses cats with it).
    using ModelLoadedFn = std::function<void(const std::string& key, GameObject* model)>;
    static inline ModelProviderFn ModelProvider;
    static inline ModelLoadedFn OnModelLoaded;

    // Where characters stand: x of "left", "center" and "right", and the height of their feet.
    float leftX = -200;
    float rightX = 200;
    float baseY = 260;

    static bool IsStillKey(const std::string& key);
    // "left", "center", "right" or a number; none for an empty or unknown text.
    std::optional<float> PositionX(const std::string& position) const;

    // Asks the provider for the key's model and stands it at x; false when none was made.
    bool TryShowModel(const std::string& key, std::optional<float> x);
    void ShowStill(const std::string& key, std::shared_ptr<Sprite> sprite, std::optional<float> x);
    // Moves a shown character; false when the key is not shown.
    bool Move(const std::string& key, std::optional<float> x);
    void Hide(const std::string& key);
    void HideAll();
    bool IsShown(const std::string& key) const { return Find(key) != nullptr; }
    GameObject* Find(const std::string& key) const;
    std::vector<std::string> ShownKeys() const;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("leftX", leftX);
        v("rightX", rightX);
        v("baseY", baseY);
    }

private:
    struct Entry {
        std::string key;
        Ref<GameObject> object;
        float x = 0;
    };
    Entry* EntryOf(const std::string& key);
    const Entry* EntryOf(const std::string& key) const;
    void Place(Entry& e, std::optional<float> x);
    std::vector<Entry> entries_;
};

}  // namespace engine::vn
