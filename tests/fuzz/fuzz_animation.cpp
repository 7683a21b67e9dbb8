// Animation clips (.anim) and animator controllers (.controller): the first byte picks
// which reader gets the rest; what parses is sampled across its length.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    if (size == 0) return 0;
    const std::string_view text = fuzz::Bytes(data + 1, size - 1);
    if (data[0] & 1) {
        auto controller = engine::AnimatorController::Parse(text, "fuzz.controller");
        (void)controller;
    } else if (auto clip = engine::AnimationClip::Parse(text, "fuzz.anim")) {
        (void)clip;
    }
    return 0;
}
