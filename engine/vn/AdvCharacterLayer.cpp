/*
 * Keeps a list of the characters on stage, each entry pairing a key with its object and last x.
 * Showing a key already on stage reuses its object; otherwise a model comes from the provider or a
 * still is built as an Image child. Every path ends in Place, which sets the position. Objects are
 * held by Ref, and entries whose object is gone count as not shown.
 */
#include "engine/vn/AdvCharacterLayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <charconv>

LUMORA_REGISTER_AS(engine::vn::AdvCharacterLayer, "AdvCharacterLayer");

namespace engine::vn {

bool AdvCharacterLayer::IsStillKey(const std::string& key) {
    // The size check requires something before the suffix, so "_pic" alone is not a still key.
    return key.size() > 4 && key.compare(key.size() - 4, 4, "_pic") == 0;
}

std::optional<float> AdvCharacterLayer::PositionX(const std::string& position) const {
    if (position.empty()) return std::nullopt;
    if (position == "left") return leftX;
    if (position == "center") return 0.0f;
    if (position == "right") return rightX;
    float v = 0;
    // The whole text must be a number strictly between -2000 and 2000: "120" gives 120, while
    // "120px" and "2000" give none.
    auto [p, ec] = std::from_chars(position.data(), position.data() + position.size(), v);
    if (ec == std::errc() && p == position.data() + position.size() && v > -2000 && v < 2000) return v;
    return std::nullopt;
}

// The pointer goes into entries_, so adding or removing an entry invalidates it.
AdvCharacterLayer::Entry* AdvCharacterLayer::EntryOf(const std::string& key) {
    for (auto& e : entries_)
        if (e.key == key && e.object) return &e;
    return nullptr;
}

const AdvCharacterLayer::Entry* AdvCharacterLayer::EntryOf(const std::string& key) const {
    for (auto& e : entries_)
        if (e.key == key && e.object) return &e;
    return nullptr;
}

GameObject* AdvCharacterLayer::Find(const std::string& key) const {
    const Entry* e = EntryOf(key);
    return e ? e->object.get() : nullptr;
}

std::vector<std::string> AdvCharacterLayer::ShownKeys() const {
    std::vector<std::string> keys;
    for (auto& e : entries_)
        if (e.object) keys.push_back(e.key);
    return keys;
}

// Needs a live object. Without an x the character keeps its last one: shown at -200 and then again
// with none, it stays at -200. New entries start at 0, the centre.
void AdvCharacterLayer::Place(Entry& e, std::optional<float> x) {
    if (x) e.x = *x;
    if (auto* rt = dynamic_cast<RectTransform*>(e.object->transform())) {
        rt->SetAnchoredPosition({e.x, baseY});
    } else {
        e.object->transform()->SetLocalPosition({e.x, baseY, 0});
    }
}

bool AdvCharacterLayer::TryShowModel(const std::string& key, std::optional<float> x) {
    // A key on stage is only moved; neither the provider nor OnModelLoaded is called again.
    if (Entry* e = EntryOf(key)) {
        Place(*e, x);
        return true;
    }
    if (!ModelProvider) return false;
    GameObject* model = ModelProvider(key, transform());
    if (!model) return false;
    if (model->transform()->parent() != transform()) model->transform()->SetParent(transform(), false);
    model->name = key;
    entries_.push_back({key, Ref<GameObject>(model), 0});
    Place(entries_.back(), x);
    // Called last, when the model is already listed, named and placed.
    if (OnModelLoaded) OnModelLoaded(key, model);
    return true;
}

void AdvCharacterLayer::ShowStill(const std::string& key, std::shared_ptr<Sprite> sprite, std::optional<float> x) {
    Entry* e = EntryOf(key);
    if (!e) {
        auto* go = GameObject::Create(key);
        go->layer = gameObject()->layer;
        auto* rt = go->ReplaceTransform<RectTransform>();
        go->transform()->SetParent(transform(), false);
        // Anchors and pivot sit at the bottom centre, so x 0 is the middle of the layer and baseY
        // the height of the picture's lower edge.
        rt->SetAnchorMin({0.5f, 0});
        rt->SetAnchorMax({0.5f, 0});
        rt->SetPivot({0.5f, 0});
        auto* img = go->AddComponent<Image>();
        // Keeps the picture from taking pointer hits meant for what lies behind it.
        img->raycastTarget = false;
        entries_.push_back({key, Ref<GameObject>(go), 0});
        e = &entries_.back();
    }
    // An object without an Image, such as a model under the same key, keeps its look and is only
    // moved.
    if (auto* img = e->object->GetComponent<Image>()) {
        img->sprite = std::move(sprite);
        img->SetNativeSize();
    }
    Place(*e, x);
}

bool AdvCharacterLayer::Move(const std::string& key, std::optional<float> x) {
    Entry* e = EntryOf(key);
    if (!e) return false;
    Place(*e, x);
    return true;
}

void AdvCharacterLayer::Hide(const std::string& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->key != key) continue;
        if (it->object) Object::Destroy(it->object.get());
        entries_.erase(it);
        // The erase invalidates the iterator, so the loop must end here.
        return;
    }
}

void AdvCharacterLayer::HideAll() {
    for (auto& e : entries_)
        if (e.object) Object::Destroy(e.object.get());
    entries_.clear();
}

}  // namespace engine::vn
