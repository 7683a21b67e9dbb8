#pragma once
// The skill gauge image: its fill shows the points against the gauge size and follows the
// value smoothly (21 % of the way each frame). Without a partner cat it never moves.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

class NewSkillGauge : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    int maxValue = 0;
    int nowValue = 0;
    float target_fillAmount = 0;

    void Init(int maxValue);
    void UpdateGauge(int add);
    bool IsMax() const;
    void OnMax() {}
    // Empties the count; the image keeps its fill until the skill ends.
    void OnUseSkill() { nowValue = 0; }
    void ResetWhenUseSkill();
    void Update() override;
    // Whether the play has a partner cat (the gauge counts only then).
    static bool HasCat();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("image", image);
    }
};
