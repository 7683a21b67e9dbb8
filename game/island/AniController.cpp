/*
 * Turns a clip value into the animator's state name and cross-fades to it, while remembering the
 * clip so that states can ask what was requested last.
 */
#include "game/island/AniController.h"

#include <array>

LUMORA_REGISTER(AniController);

std::string_view AniController::ClipName(Clip clip) {
    // The order must match the Clip enumeration, since the value is the index: Cat_ldle is 10 and
    // picks the eleventh name.
    static constexpr std::array<std::string_view, 19> names = {
        "Idle",     "Walk",       "Sitdown",     "Sitting",      "Standup",     "Liedown",      "Sleeping",
        "Wakeup",   "Singing",    "Reading",     "Cat_ldle",     "Cat_Walk",    "Cat_Sitdown",  "Cat_Grooming",
        "Cat_Standup", "Cat_Liedown", "Cat_Sleeping", "Cat_Wakeup", "Cat_Eating"};
    const int i = static_cast<int>(clip);
    return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : std::string_view{};
}

void AniController::Init() { Play(Clip::Idle, 0.2f); }

void AniController::Play(Clip clip, float transitionDuration) {
    // Recorded even without an animator, so a state comparing NowClip does not ask for the same
    // clip every frame.
    NowClip = clip;
    if (engine::Animator* a = animator.get()) a->CrossFade(ClipName(clip), transitionDuration, 0);
}
