#pragma once
// Ease types of tweens; the curves are tweeny's (Linear ... InOutBounce).
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for t in 0..1 (clamped): exactly 0 at 0 and 1 at 1; Back and Elastic
// overshoot in between.
float EaseValue(Ease e, float t);
// "OutQuad", "outQuad", "easeOutQuad" (case does not matter).
bool ParseEase(std::string_view name, Ease& out);
const char* EaseName(Ease e);

}  // namespace engine
