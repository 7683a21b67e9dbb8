// Character model templates come from bundles: any bytes must give a model or a refusal.
#include "engine/chara2d/CharaModelData.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto m = engine::chara2d::CharaModelData::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!m) return 0;
    // What a live model does with a parsed one: look up its animation and walk every track.
    if (const auto* a = m->FindAnimation("idle"))
        for (const auto& t : a->tracks) (void)t.Evaluate(a->duration * 0.5f);
    for (const auto& p : m->parts)
        if (p.parent >= 0 && static_cast<size_t>(p.parent) >= m->parts.size()) __builtin_trap();
    return 0;
}
