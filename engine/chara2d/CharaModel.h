#pragma once
// A live character model: the parts of a CharaModelData as sprite objects below this one
// (under a child "Parts"), its named parameters, and the pose of its animation at the time
// of the CharaAnimator on the same object. The pose is applied in LateUpdate, so switching
// this component off stops the model's updates (the animator's clock keeps running) and
// a display may update it only every few frames.
//
// From code: CharaModel::Create(model, parent) makes a ready object; in a template, a
// component {"type": "CharaModel", "model": "Chara2D/Models/cat_001"} beside a
// {"type": "CharaAnimator"} builds its parts when it wakes.
#include "engine/chara2d/CharaModelData.h"
#include "engine/chara2d/CharaParameter.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace engine::chara2d {

class CharaAnimator;

class CharaModel : public Behaviour {
public:
    std::shared_ptr<CharaModelData> model;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;  // added to each part's draw order

    // A new object (with a CharaAnimator and this component, built) under parent.
    static CharaModel* Create(std::shared_ptr<CharaModelData> model, Transform* parent, const std::string& name = {});

    // Makes the part objects once (true when the model has them). A copy of a built model
    // takes over the copied parts instead of making new ones.
    bool Build();
    bool isBuilt() const { return built_; }
    // Applies the animation at the animator's time and the parameters to the parts.
    void UpdatePose();

    std::vector<CharaParameter>& parameters() { return parameters_; }
    const std::vector<CharaParameter>& parameters() const { return parameters_; }
    CharaParameter* FindParameter(std::string_view id);
    // Clamped to the parameter's range; false for an id the model lacks.
    bool SetParameter(std::string_view id, float value);
    float GetParameter(std::string_view id, float fallback = 0) const;

    GameObject* FindPart(std::string_view id) const;
    SpriteRenderer* PartRenderer(std::string_view id) const;
    // Whether the part is drawn after the last update (its opacity above zero).
    bool IsPartShown(std::string_view id) const;
    // How many times a pose has been applied (frame-skipping shows in it).
    int poseCount() const { return poseCount_; }
    CharaAnimator* animator() const;

    void Awake() override;
    void LateUpdate() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("model", model);
        v("sortingLayerName", sortingLayerName);
        v("sortingOrder", sortingOrder);
    }

private:
    bool AdoptCopiedParts(GameObject* root);
    struct LivePart {
        Ref<Transform> transform;
        Ref<SpriteRenderer> renderer;
        bool shown = true;
    };
    std::vector<LivePart> parts_;
    std::vector<CharaParameter> parameters_;
    bool built_ = false;
    int poseCount_ = 0;
};

}  // namespace engine::chara2d
