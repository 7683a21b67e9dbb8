/*
 * Maps linear progress to eased progress and converts between easing curves and their names.
 * EaseValue hands the curve shapes to tweeny, each run from 0 to 1. EaseName and ParseEase share
 * one name table indexed by the enum's value, so the table and the enum have to change together.
 */
#include "engine/anim/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

// Only t is limited to 0..1: the Back and Elastic curves overshoot, so results may leave that
// range in between. At t = 0.5 InQuad gives 0.25 and OutQuad 0.75.
float EaseValue(Ease e, float t) {
    // Pins both ends exactly; the usual exponential-in formula, for one, gives about 0.001 at t =
    // 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    using E = tweeny::easing;
    switch (e) {
        case Ease::Linear: return E::linear.run(t, 0.0f, 1.0f);
        case Ease::InSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart: return E::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart: return E::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart: return E::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuint: return E::quinticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuint: return E::quinticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuint: return E::quinticInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo: return E::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo: return E::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo: return E::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InCirc: return E::circularIn.run(t, 0.0f, 1.0f);
        case Ease::OutCirc: return E::circularOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCirc: return E::circularInOut.run(t, 0.0f, 1.0f);
        case Ease::InElastic: return E::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic: return E::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutElastic: return E::elasticInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack: return E::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack: return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack: return E::backInOut.run(t, 0.0f, 1.0f);
        case Ease::InBounce: return E::bounceIn.run(t, 0.0f, 1.0f);
        case Ease::OutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBounce: return E::bounceInOut.run(t, 0.0f, 1.0f);
    }
    // Reached for a value outside the cases above, which then runs linearly.
    return t;
}

namespace {
// Order must follow the Ease values. A list shorter than kEaseCount would still compile but leave
// null pointers, which Lower cannot take.
constexpr const char* kNames[kEaseCount] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};

std::string Lower(std::string_view s) {
    std::string out;
    // The cast matters because tolower is undefined for negative char values.
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

// Values out of range are called "Linear", in line with the linear fallback of EaseValue.
const char* EaseName(Ease e) {
    int i = static_cast<int>(e);
    return i >= 0 && i < kEaseCount ? kNames[i] : "Linear";
}

// Ignores case and an optional "ease" prefix: "easeOutQuad" becomes "outquad" and matches index 5.
// On failure `out` keeps its value, so a caller can set a default beforehand.
bool ParseEase(std::string_view name, Ease& out) {
    std::string n = Lower(name);
    // The length test keeps a bare "ease" from being cut to an empty string.
    if (n.rfind("ease", 0) == 0 && n.size() > 4) n = n.substr(4);
    for (int i = 0; i < kEaseCount; ++i)
        if (Lower(kNames[i]) == n) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

}  // namespace engine
