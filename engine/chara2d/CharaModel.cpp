/*
 * Turns a shared CharaModelData into a tree of sprite objects and poses that tree in each
 * LateUpdate. Build has to succeed first: it fills parameters_ and parts_, the latter index for
 * index with model->parts, and the later lookups rely on that match. UpdatePose starts from the
 * template's rest values, applies the tracks at the animator's time, then the parameters, and
 * writes the result to transforms and renderers. The template is only read, so several models can
 * share one.
 */
#include "engine/chara2d/CharaModel.h"

#include "engine/chara2d/CharaAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::chara2d {

LUMORA_REGISTER(CharaModel);

namespace {

constexpr const char* kPartsRoot = "Parts";

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins.
GameObject* FindByName(Transform* under, std::string_view name) {
    for (Transform* child : under->children()) {
        if (child->gameObject()->name == name) return child->gameObject();
        if (GameObject* deeper = FindByName(child, name)) return deeper;
    }
    return nullptr;
}

}  // namespace

CharaModel* CharaModel::Create(std::shared_ptr<CharaModelData> data, Transform* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name.empty() ? "CharaModel" : name);
    if (parent) go->transform()->SetParent(parent, false);
    go->layer = parent ? parent->gameObject()->layer : 0;
    go->AddComponent<CharaAnimator>();
    auto* m = go->AddComponent<CharaModel>();
    m->model = std::move(data);
    // Build returns false without a model and changes nothing, so it has to be called here, after
    // the data is set, even if Awake has already run.
    m->Build();
    return m;
}

void CharaModel::Awake() { Build(); }

void CharaModel::LateUpdate() { UpdatePose(); }

CharaAnimator* CharaModel::animator() const { return GetComponent<CharaAnimator>(); }

// All or nothing: parts_ is replaced only when every part id is found, otherwise Build makes a new
// tree. Walking model->parts rather than the children keeps the indices matched, and the search
// goes deep because parts hang from other parts.
bool CharaModel::AdoptCopiedParts(GameObject* root) {
    std::vector<LivePart> found;
    for (const auto& part : model->parts) {
        GameObject* go = FindByName(root->transform(), part.id);
        if (!go) return false;
        found.push_back({go->transform(), go->GetComponent<SpriteRenderer>(), true});
    }
    parts_ = std::move(found);
    return true;
}

bool CharaModel::Build() {
    if (built_) return true;
    if (!model) return false;
    parameters_.clear();
    for (const auto& p : model->parameters) parameters_.push_back({p.id, p.defaultValue, p.defaultValue, p.min, p.max});

    GameObject* root = nullptr;
    for (Transform* child : transform()->children())
        if (child->gameObject()->name == kPartsRoot) root = child->gameObject();
    if (!root || !AdoptCopiedParts(root)) {
        // An incomplete tree goes away first, so its sprites don't draw beside the new ones.
        if (root) Object::DestroyImmediate(root);
        root = GameObject::Create(kPartsRoot);
        root->layer = gameObject()->layer;
        root->transform()->SetParent(transform(), false);
        parts_.clear();
        parts_.reserve(model->parts.size());
        for (size_t i = 0; i < model->parts.size(); ++i) {
            const auto& part = model->parts[i];
            GameObject* go = GameObject::Create(part.id);
            go->layer = gameObject()->layer;
            // The parent's entry is already in parts_, because Parse accepts only an earlier part
            // as parent: part 3 hanging from part 1 reads parts_[1] while parts_ holds 0 to 2.
            Transform* parent = part.parent >= 0 ? parts_[part.parent].transform.get() : root->transform();
            go->transform()->SetParent(parent ? parent : root->transform(), false);
            SpriteRenderer* sr = nullptr;
            if (!part.sprite.empty()) {
                sr = go->AddComponent<SpriteRenderer>();
                sr->sprite = Sprite::Load(part.sprite);
            }
            parts_.push_back({go->transform(), sr, true});
        }
    }
    // Done for adopted parts too, as this model may have other sorting values than its source.
    // With sortingOrder 100, a part of order 3 draws at 103. A built model doesn't come back here,
    // so set both fields before Build.
    for (size_t i = 0; i < parts_.size(); ++i)
        if (SpriteRenderer* sr = parts_[i].renderer.get()) {
            sr->sortingLayerName = sortingLayerName;
            sr->sortingOrder = sortingOrder + model->parts[i].order;
        }
    built_ = true;
    UpdatePose();
    return true;
}

void CharaModel::UpdatePose() {
    if (!built_ || !model) return;
    ++poseCount_;
    const CharaAnimator* anim = animator();
    // Without an animator the empty name selects the default or first animation, and t stays 0, so
    // the model holds that animation's opening pose.
    const CharaModelData::Animation* a = model->FindAnimation(anim ? anim->animation : std::string_view{});
    float t = 0;
    if (a && anim) {
        const double d = a->duration;
        // With a duration of 4, a clock at 9.5 gives 1.5 when looping and 4 when not; a negative
        // clock gives 0. The folding is done in double, so a long-running clock loses no precision
        // before the cast.
        t = static_cast<float>(a->loop ? std::fmod(std::max(anim->time, 0.0), d) : std::clamp(anim->time, 0.0, d));
    }

    struct Pose {
        Vector2 position;
        float rotation;
        Vector2 scale;
        float opacity;
    };
    // Kept between calls to save an allocation per pose; every entry is overwritten below before
    // it is used.
    thread_local std::vector<Pose> poses;
    poses.resize(model->parts.size());
    for (size_t i = 0; i < model->parts.size(); ++i) {
        const auto& part = model->parts[i];
        // Starting from the rest values each time keeps the tracks' += and *= from piling up frame
        // after frame.
        poses[i] = {part.position, part.rotation, part.scale, part.opacity};
    }
    if (a)
        for (const auto& track : a->tracks) {
            if (track.part < 0 || static_cast<size_t>(track.part) >= poses.size()) continue;
            Pose& p = poses[track.part];
            const float v = track.Evaluate(t);
            switch (track.property) {
                case CharaModelData::Property::X: p.position.x += v; break;
                case CharaModelData::Property::Y: p.position.y += v; break;
                case CharaModelData::Property::Rotation: p.rotation += v; break;
                case CharaModelData::Property::ScaleX: p.scale.x *= v; break;
                case CharaModelData::Property::ScaleY: p.scale.y *= v; break;
                case CharaModelData::Property::Opacity: p.opacity *= v; break;
            }
        }

    for (size_t i = 0; i < parts_.size() && i < poses.size(); ++i) {
        const auto& part = model->parts[i];
        Pose& p = poses[i];
        // A part of opacity 0.8 whose parameter stands at 0.5 ends at 0.4. Opacity stays with its
        // own part and isn't passed on to the parts hanging from it.
        if (part.parameter >= 0 && static_cast<size_t>(part.parameter) < parameters_.size())
            p.opacity *= std::clamp(parameters_[part.parameter].value, 0.0f, 1.0f);
        p.opacity = std::clamp(p.opacity, 0.0f, 1.0f);
        LivePart& live = parts_[i];
        if (Transform* tr = live.transform.get()) {
            tr->SetLocalPosition(Vector3(p.position, 0));
            tr->SetLocalEulerAngles(Vector3(0, 0, p.rotation));
            tr->SetLocalScale(Vector3(p.scale, 1));
        }
        const bool shown = p.opacity > 0.001f;
        if (SpriteRenderer* sr = live.renderer.get()) {
            // Only alpha is written, so a tint set on the renderer survives.
            sr->color.a = p.opacity;
            if (shown != sr->enabled()) sr->SetEnabled(shown);
        }
        live.shown = shown;
    }
}

// The pointer leads into parameters_, so a value written through it skips the clamp in
// SetParameter.
CharaParameter* CharaModel::FindParameter(std::string_view id) {
    for (auto& p : parameters_)
        if (p.id == id) return &p;
    return nullptr;
}

bool CharaModel::SetParameter(std::string_view id, float value) {
    CharaParameter* p = FindParameter(id);
    if (!p) return false;
    p->value = std::clamp(value, p->min, p->max);
    return true;
}

float CharaModel::GetParameter(std::string_view id, float fallback) const {
    for (const auto& p : parameters_)
        if (p.id == id) return p.value;
    return fallback;
}

GameObject* CharaModel::FindPart(std::string_view id) const {
    if (!model) return nullptr;
    const int i = model->FindPart(id);
    // Before Build parts_ is empty, so a valid template index still has to be checked against it.
    if (i < 0 || static_cast<size_t>(i) >= parts_.size()) return nullptr;
    Transform* t = parts_[i].transform.get();
    return t ? t->gameObject() : nullptr;
}

SpriteRenderer* CharaModel::PartRenderer(std::string_view id) const {
    if (!model) return nullptr;
    const int i = model->FindPart(id);
    if (i < 0 || static_cast<size_t>(i) >= parts_.size()) return nullptr;
    return parts_[i].renderer.get();
}

bool CharaModel::IsPartShown(std::string_view id) const {
    if (!model) return false;
    const int i = model->FindPart(id);
    return i >= 0 && static_cast<size_t>(i) < parts_.size() && parts_[i].shown;
}

}  // namespace engine::chara2d
